#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fenro {

// What the hex view shows: the bytes it was last given, eight to a row, the row's address first. It is
// not a live view of the image buffer: it changes only when it is shown new bytes or emptied. The list
// view asks for each visible cell's text, so 65,536 bytes show at once.
class HexViewRows {
public:
    static constexpr int kColumns = 9;
    static constexpr int kBytesPerRow = 8;

    // "Address", then "00" to "07".
    static std::string Header(int column);
    // The column widths from the view's client width, measured once: a fifth for the address, a tenth
    // for each byte.
    static int Width(int column, int clientWidth);

    void Show(std::span<const std::uint8_t> bytes) { m_bytes.assign(bytes.begin(), bytes.end()); }
    void Clear() { m_bytes.clear(); }
    int Rows() const { return static_cast<int>((m_bytes.size() + kBytesPerRow - 1) / kBytesPerRow); }
    // Column 0: "%04X" of the row's address; 1 to 8: "%02X" of its bytes, "" past the last byte.
    std::string Cell(int row, int column) const;

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace fenro
