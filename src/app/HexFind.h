#pragma once

#include "app/FindDialog.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QTableView;

namespace fenro {

class HexSelection;
class HexViewModel;
class WindowInterface;

// Find in the hex view: hex bytes or text, from the current cell on; Find next and Find previous go on
// from the match, which is selected.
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
    bool FindFrom(std::size_t from, bool forward);

    QTableView& m_view;
    HexViewModel& m_model;
    HexSelection& m_selection;
    WindowInterface& m_ui;
    Prompt m_prompt;
    std::optional<FindDialog::Query> m_last;
    std::vector<std::uint8_t> m_bytes;
};

} // namespace fenro
