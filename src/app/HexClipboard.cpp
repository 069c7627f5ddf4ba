/*
 * Pastes hex text at the current cell. When HexCommands::Paste reports a written count, those
 * bytes become the selection and changed is called; a refused paste changes neither.
 */
#include "app/HexClipboard.h"

#include "app/HexSelection.h"
#include "hexedit/HexCommands.h"

#include <QApplication>
#include <QClipboard>

#include <utility>

namespace fenro {

HexClipboard::HexClipboard(HexCommands& commands, HexSelection& selection, std::function<void()> changed)
    : m_commands(commands), m_selection(selection), m_changed(std::move(changed)) {}

void HexClipboard::Paste() {
    PasteText(QApplication::clipboard()->text());
}

void HexClipboard::PasteText(const QString& text) {
    const std::size_t from = m_selection.CurrentAddress();
    if (const std::optional<std::size_t> written = m_commands.Paste(from, text.toStdString())) {
        m_selection.SelectBytes(from, *written);
        m_changed();
    }
}

} // namespace fenro
