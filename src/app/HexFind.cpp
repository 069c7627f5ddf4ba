#include "app/HexFind.h"

#include "app/HexSelection.h"
#include "app/HexViewModel.h"
#include "editing/ByteFinder.h"
#include "editing/HexTextParser.h"
#include "ui/WindowInterface.h"

#include <QTableView>

namespace fenro {

namespace {

constexpr const char* kFindCaption = "Find";

} // namespace

HexFind::HexFind(QTableView& view, HexViewModel& model, HexSelection& selection, WindowInterface& ui)
    : m_view(view), m_model(model), m_selection(selection), m_ui(ui) {}

void HexFind::Find() {
    const FindDialog::Query last = m_last.value_or(FindDialog::Query{});
    const std::optional<FindDialog::Query> query = m_prompt ? m_prompt(last) : FindDialog::Ask(&m_view, last);
    if (!query || query->text.isEmpty()) {
        return;
    }
    if (query->hex) {
        const HexTextParser::Result parsed = HexTextParser::Parse(query->text.toStdString());
        if (!parsed.error.empty() || parsed.bytes.empty()) {
            m_ui.MessageBox("Not a hexadecimal byte sequence: " + query->text.toStdString(), kFindCaption,
                            MB_ICONEXCLAMATION);
            return;
        }
        m_bytes = parsed.bytes;
    } else {
        const QByteArray bytes = query->text.toUtf8();
        m_bytes.assign(bytes.begin(), bytes.end());
    }
    m_last = query;
    FindFrom(m_selection.CurrentAddress(), true);
}

void HexFind::FindAgain(bool forward) {
    if (!m_last) {
        Find();
        return;
    }
    const std::size_t at = m_selection.CurrentAddress();
    if (forward) {
        FindFrom(at + 1, true);
    } else if (at > 0) {
        FindFrom(at - 1, false);
    } else {
        m_ui.MessageBox("Not found.", kFindCaption, MB_ICONINFORMATION);
    }
}

bool HexFind::FindFrom(std::size_t from, bool forward) {
    const auto shown = m_model.Bytes();
    const std::optional<std::size_t> found =
        forward ? ByteFinder::Next(shown, m_bytes, from) : ByteFinder::Previous(shown, m_bytes, from);
    if (!found) {
        m_ui.MessageBox("Not found.", kFindCaption, MB_ICONINFORMATION);
        return false;
    }
    m_selection.SelectBytes(*found, m_bytes.size());
    m_view.scrollTo(m_model.IndexOf(*found));
    return true;
}

} // namespace fenro
