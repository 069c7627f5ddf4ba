#include "app/HexClipboard.h"

#include "app/HexSelection.h"
#include "editing/HexTextParser.h"
#include "editing/ImageEditor.h"
#include "ui/WindowInterface.h"

#include <QApplication>
#include <QClipboard>

#include <string>
#include <utility>

namespace fenro {

namespace {

constexpr const char* kPasteCaption = "Paste";

} // namespace

HexClipboard::HexClipboard(ImageEditor& editor, HexSelection& selection, WindowInterface& ui,
                           std::function<bool()> enabled, std::function<void()> changed)
    : m_editor(editor), m_selection(selection), m_ui(ui), m_enabled(std::move(enabled)),
      m_changed(std::move(changed)) {}

void HexClipboard::Paste() {
    PasteText(QApplication::clipboard()->text());
}

void HexClipboard::PasteText(const QString& text) {
    if (!m_enabled() || m_editor.ShownSize() == 0) {
        return;
    }
    const HexTextParser::Result parsed = HexTextParser::Parse(text.toStdString());
    if (!parsed.error.empty() || parsed.bytes.empty()) {
        m_ui.MessageBox(parsed.error.empty()
                            ? "The clipboard holds no hexadecimal bytes to paste."
                            : "The clipboard holds no hexadecimal bytes to paste: " + parsed.error + ".",
                        kPasteCaption, MB_ICONEXCLAMATION);
        return;
    }
    const std::size_t from = m_selection.CurrentAddress();
    const std::size_t written = m_editor.Write(from, parsed.bytes);
    m_selection.SelectBytes(from, written);
    m_changed();
    if (written < parsed.bytes.size()) {
        m_ui.MessageBox(std::to_string(parsed.bytes.size() - written) + " of the " +
                            std::to_string(parsed.bytes.size()) +
                            " bytes pasted lie past the shown bytes and were left out.",
                        kPasteCaption, MB_ICONEXCLAMATION);
    }
}

} // namespace fenro
