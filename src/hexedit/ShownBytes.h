#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// The bytes the hex view shows: a copy of what it was last given, not a live view of the image buffer.
// Edits change them byte by byte; a byte that differs from what it was given is changed until the view is
// given bytes again or emptied.
class ShownBytes {
public:
    static constexpr std::size_t kBytesPerRow = 8;

    void Show(std::span<const std::uint8_t> bytes);
    void Clear();
    // Edited bytes from address on; what lies past the shown bytes is left out.
    void Set(std::size_t address, std::span<const std::uint8_t> bytes);

    std::size_t Count() const { return m_bytes.size(); }
    std::span<const std::uint8_t> Bytes() const { return m_bytes; }
    std::size_t Rows() const { return (m_bytes.size() + kBytesPerRow - 1) / kBytesPerRow; }
    bool IsChanged(std::size_t address) const {
        return address < m_bytes.size() && m_bytes[address] != m_given[address];
    }

    // The row's bytes as text: printable ASCII, '.' for anything else.
    std::string RowText(std::size_t row) const;
    static char Printable(std::uint8_t byte) {
        return byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
    }
    // The row's bytes with a text typed over its characters (the row's text cell edited): a character
    // that differs from the row's text and is printable ASCII replaces its byte; one left as it was, a
    // '.' standing for an unprintable byte among them, leaves its byte. Characters past the row's end
    // are left out.
    std::vector<std::uint8_t> TypedOver(std::size_t row, std::string_view typed) const;
    // "0x01F3: 5A = 90 = 0101 1010 'Z'": a cell's tooltip.
    static std::string ToolTip(std::size_t address, std::uint8_t byte);

private:
    std::vector<std::uint8_t> m_bytes;
    std::vector<std::uint8_t> m_given;
};

} // namespace fenro
