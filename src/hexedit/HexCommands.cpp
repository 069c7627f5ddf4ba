/*
 * Runs the hex view's edit commands against an ImageEditor and reports bad input through the
 * window's message boxes. Each editing command first checks the enabled flag and that bytes are
 * shown. It then parses hex text with HexTextParser where needed, and only then asks the editor to
 * change bytes. ItemEnabled applies the same tests to menu items, and the static GoToAddress uses
 * the window passed in rather than the member.
 */
#include "hexedit/HexCommands.h"

#include "commands/CommandId.h"
#include "editing/HexTextParser.h"
#include "ui/WindowInterface.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace fenro {

namespace {

constexpr const char* kPasteCaption = "Paste";

} // namespace

bool HexCommands::ItemEnabled(int id) const {
    // Undo and redo depend on the history rather than on shown bytes, so they skip the size test.
    const bool editable = m_enabled && m_editor.ShownSize() > 0;
    switch (id) {
    case ID_EDIT_UNDO:
        return m_enabled && m_editor.CanUndo();
    case ID_EDIT_REDO:
        return m_enabled && m_editor.CanRedo();
    case ID_EDIT_BYTE:
    case ID_EDIT_PASTE:
    case ID_EDIT_FILL:
    case ID_EDIT_TRANSFORM:
    case ID_EDIT_INVERT_BITS:
    case ID_EDIT_SWAP_NIBBLES:
    case ID_EDIT_KEEP_LOW_NIBBLES:
        return editable;
    default:
        return true; // copy, find, views: not editing
    }
}

bool HexCommands::Undo() {
    return m_enabled && m_editor.Undo();
}

bool HexCommands::Redo() {
    return m_enabled && m_editor.Redo();
}

std::optional<std::size_t> HexCommands::Paste(std::size_t from, std::string_view text) {
    if (!m_enabled || m_editor.ShownSize() == 0) {
        return std::nullopt;
    }
    const HexTextParser::Result parsed = HexTextParser::Parse(text);
    // A parse with no error but no bytes still gets a box, with the shorter message that gives no
    // reason.
    if (!parsed.error.empty() || parsed.bytes.empty()) {
        m_ui.MessageBox(parsed.error.empty()
                            ? "The clipboard holds no hexadecimal bytes to paste."
                            : "The clipboard holds no hexadecimal bytes to paste: " + parsed.error + ".",
                        kPasteCaption, MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    const std::size_t written = m_editor.Write(from, parsed.bytes);
    // Write reports how many bytes fit before the end of the shown bytes; e.g. 10 bytes pasted 4
    // before the end write 4, and the box reports 6 left out.
    if (written < parsed.bytes.size()) {
        m_ui.MessageBox(std::to_string(parsed.bytes.size() - written) + " of the " +
                            std::to_string(parsed.bytes.size()) +
                            " bytes pasted lie past the shown bytes and were left out.",
                        kPasteCaption, MB_ICONEXCLAMATION);
    }
    return written;
}

std::optional<std::uint8_t> HexCommands::ParseByte(std::string_view typed, const char* caption) {
    const HexTextParser::Result parsed = HexTextParser::Parse(typed);
    // Exactly one byte is accepted; none, or two or more, count as bad input.
    if (!parsed.error.empty() || parsed.bytes.size() != 1) {
        m_ui.MessageBox("Not a hexadecimal byte: " + std::string(typed), caption, MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    return parsed.bytes.front();
}

bool HexCommands::Fill(std::string_view typed, std::span<const ImageEditor::Range> targets) {
    if (!m_enabled || m_editor.ShownSize() == 0) {
        return false;
    }
    const std::optional<std::uint8_t> value = ParseByte(typed, kFillCaption);
    if (!value) {
        return false;
    }
    m_editor.Fill(targets, *value);
    return true;
}

bool HexCommands::Transform(ByteTransform transform, std::span<const ImageEditor::Range> targets) {
    if (!m_enabled || m_editor.ShownSize() == 0) {
        return false;
    }
    m_editor.Transform(targets, transform);
    return true;
}

std::optional<std::size_t> HexCommands::GoToAddress(std::string_view typed, std::size_t count,
                                                    WindowInterface& ui) {
    std::string_view digits = typed;
    // Surrounding white space and one 0x or 0X prefix are dropped before the digits are read.
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front())) != 0) {
        digits.remove_prefix(1);
    }
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back())) != 0) {
        digits.remove_suffix(1);
    }
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
    }
    // At most 8 digits, so the value fits in 32 bits and the accumulation cannot overflow an
    // unsigned long.
    bool valid = !digits.empty() && digits.size() <= 8;
    unsigned long address = 0;
    for (const char c : digits) {
        // A non-hex character gives -1, which clears valid; the loop still runs on, adding 0, so
        // only the flag decides.
        const int digit = std::isxdigit(static_cast<unsigned char>(c)) != 0
                              ? (std::isdigit(static_cast<unsigned char>(c)) != 0
                                     ? c - '0'
                                     : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10)
                              : -1;
        valid = valid && digit >= 0;
        address = address * 16 + static_cast<unsigned long>(digit < 0 ? 0 : digit);
    }
    if (!valid) {
        ui.MessageBox("Not a hexadecimal address: " + std::string(typed), kGoToCaption, MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    // The address must lie among the count shown bytes; e.g. with count 0x100, 0xFF passes and
    // 0x100 is refused.
    if (address >= count) {
        char text[64];
        // %04lX pads to at least four hex digits, so 0x1F3 shows as 01F3.
        std::snprintf(text, sizeof text, "No row of the view holds address %04lX.", address);
        ui.MessageBox(text, kGoToCaption, MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    return static_cast<std::size_t>(address);
}

} // namespace fenro
