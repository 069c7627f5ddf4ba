#pragma once

#include "app/FindDialog.h"
#include "hexedit/HexFinder.h"

#include <functional>
#include <optional>

class QTableView;

namespace fenro {

class HexSelection;
class HexViewModel;
class WindowInterface;

// Find in the hex view, asked in the Find dialog; the match is selected and scrolled to.
class HexFind {
public:
    // Asks for what to find; nothing when cancelled. Unset: the Find dialog.
    using Prompt = std::function<std::optional<FindDialog::Query>(const FindDialog::Query& last)>;

    HexFind(QTableView& view, HexViewModel& model, HexSelection& selection, WindowInterface& ui);

    void SetPrompt(Prompt prompt) { m_prompt = std::move(prompt); }
    void Find();
    // Without an earlier query, Find.
    void FindAgain(bool forward);

private:
    std::optional<HexFinder::Query> Ask(const HexFinder::Query& last);

    QTableView& m_view;
    Prompt m_prompt;
    HexFinder m_finder;
};

} // namespace fenro
