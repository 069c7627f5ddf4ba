/*
 * Holds two copies of the bytes given to the hex view, one that edits change and one kept as
 * given, so IsChanged compares them address by address. It also builds each row's ASCII text,
 * turns a row whose text was typed over back into bytes, and formats a cell's tooltip.
 */
#include "hexedit/ShownBytes.h"

#include <algorithm>
#include <cstdio>

namespace fenro {

void ShownBytes::Show(std::span<const std::uint8_t> bytes) {
    m_bytes.assign(bytes.begin(), bytes.end());
    // m_given must be as long as m_bytes, because IsChanged indexes both after checking only
    // m_bytes.
    m_given = m_bytes;
}

void ShownBytes::Clear() {
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_given.clear();
    m_given.shrink_to_fit();
}

void ShownBytes::Set(std::size_t address, std::span<const std::uint8_t> bytes) {
    if (address >= m_bytes.size()) {
        return;
    }
    // With 10 shown bytes, Set at address 8 with 4 bytes copies only 2.
    const std::size_t count = std::min(bytes.size(), m_bytes.size() - address);
    std::copy_n(bytes.begin(), count, m_bytes.begin() + static_cast<std::ptrdiff_t>(address));
}

std::string ShownBytes::RowText(std::size_t row) const {
    const std::size_t first = row * kBytesPerRow;
    std::string text;
    // The last row may be short: with 10 bytes, row 1 gives 2 characters.
    for (std::size_t address = first; address < std::min(first + kBytesPerRow, m_bytes.size()); ++address) {
        text += Printable(m_bytes[address]);
    }
    return text;
}

std::vector<std::uint8_t> ShownBytes::TypedOver(std::size_t row, std::string_view typed) const {
    const std::string shown = RowText(row);
    const auto first = m_bytes.begin() + static_cast<std::ptrdiff_t>(row * kBytesPerRow);
    // row must be below Rows(); the result starts as the row's current bytes, one per shown
    // character.
    std::vector<std::uint8_t> bytes(first, first + static_cast<std::ptrdiff_t>(shown.size()));
    for (std::size_t i = 0; i < std::min(typed.size(), shown.size()); ++i) {
        const auto typedByte = static_cast<std::uint8_t>(typed[i]);
        // With bytes 41 00 shown as "A.", typing "AB" gives 41 42, while typing "A." keeps 00.
        if (typed[i] != shown[i] && typedByte >= 0x20 && typedByte < 0x7F) {
            bytes[i] = typedByte;
        }
    }
    return bytes;
}

std::string ShownBytes::ToolTip(std::size_t address, std::uint8_t byte) {
    char head[32];
    std::snprintf(head, sizeof head, "0x%04X: %02X = %u = ", static_cast<unsigned>(address), byte,
                  static_cast<unsigned>(byte));
    std::string tip = head;
    // Bits go highest first with a space after the upper nibble, so 0x5A gives "0101 1010".
    for (int bit = 7; bit >= 0; --bit) {
        tip += ((byte >> bit) & 1) != 0 ? '1' : '0';
        if (bit == 4) {
            tip += ' ';
        }
    }
    if (byte >= 0x20 && byte < 0x7F) {
        tip += " '";
        tip += static_cast<char>(byte);
        tip += '\'';
    }
    return tip;
}

} // namespace fenro
