/*
 * Joins HexFinder to the view. It gives the finder the model's bytes, the current address, and a
 * match handler that selects the match and scrolls to it. Ask converts the finder's std::string
 * query to the dialog's QString query and back; when a prompt is set it is used instead of the
 * Find dialog.
 */
#include "app/HexFind.h"

#include "app/HexSelection.h"
#include "app/HexViewModel.h"

#include <QTableView>

namespace fenro {

HexFind::HexFind(QTableView& view, HexViewModel& model, HexSelection& selection, WindowInterface& ui)
    : m_view(view),
      m_finder({[&model] { return model.Bytes(); }, [&selection] { return selection.CurrentAddress(); },
                [&view, &model, &selection](std::size_t first, std::size_t count) {
                    selection.SelectBytes(first, count);
                    view.scrollTo(model.IndexOf(first));
                }},
               ui) {}

std::optional<HexFinder::Query> HexFind::Ask(const HexFinder::Query& last) {
    const FindDialog::Query shown{QString::fromStdString(last.text), last.hex};
    const std::optional<FindDialog::Query> query =
        m_prompt ? m_prompt(shown) : FindDialog::Ask(&m_view, shown);
    // Cancelling gives nullopt, which HexFinder receives in place of a query.
    if (!query) {
        return std::nullopt;
    }
    return HexFinder::Query{query->text.toStdString(), query->hex};
}

void HexFind::Find() {
    m_finder.Find([this](const HexFinder::Query& last) { return Ask(last); });
}

void HexFind::FindAgain(bool forward) {
    m_finder.FindAgain(forward, [this](const HexFinder::Query& last) { return Ask(last); });
}

} // namespace fenro
