#pragma once

#include "hexedit/ShownBytes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fenro {

// What the hex view shows: the bytes it was last given, eight to a row, the row's address first, and with
// "Show text" the row as characters. It is not a live view of the image buffer: it changes when it is shown
// new bytes or emptied, and byte by byte when an edit changes the buffer and its cells together. The list
// view asks for each visible cell's text, so 65,536 bytes show at once.
class HexViewRows {
public:
    static constexpr int kColumns = 9;
    static constexpr int kBytesPerRow = 8;
    static constexpr int kTextColumn = kColumns; // the tenth column, while the text is shown

    // "Address", then "00" to "07".
    static std::string Header(int column);
    // The column widths from the view's client width, measured once: a fifth for the address, a tenth
    // for each byte.
    static int Width(int column, int clientWidth);

    void Show(std::span<const std::uint8_t> bytes) { m_bytes.Show(bytes); }
    void Clear() { m_bytes.Clear(); }
    int Rows() const { return static_cast<int>(m_bytes.Rows()); }
    const ShownBytes& Bytes() const { return m_bytes; }
    // Edited bytes from address on.
    void Set(std::size_t address, std::span<const std::uint8_t> bytes) { m_bytes.Set(address, bytes); }
    void SetTextColumn(bool shown) { m_textColumn = shown; }
    bool TextColumnShown() const { return m_textColumn; }
    // Column 0: "%04X" of the row's address; 1 to 8: "%02X" of its bytes, "" past the last byte; the text
    // column: the row's characters.
    std::string Cell(int row, int column) const;
    // The byte address of a cell; -1 for an address or text cell and past the last byte.
    long long AddressOf(int row, int column) const;

private:
    ShownBytes m_bytes;
    bool m_textColumn = false;
};

} // namespace fenro
