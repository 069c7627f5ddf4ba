/*
 * Gives the hex view's list view its headers, column widths and cell texts on demand, from the
 * shown bytes, with eight bytes and one address per row.
 */
#include "win32app/HexViewRows.h"

#include <cstdio>

namespace fenro {

std::string HexViewRows::Header(int column) {
    if (column == 0) {
        return "Address";
    }
    char text[8];
    // Column 1 gives "00" and column 8 gives "07".
    std::snprintf(text, sizeof text, "%02x", column - 1);
    return text;
}

int HexViewRows::Width(int column, int clientWidth) {
    // For example, a width of 500 gives 100 for the address and 50 for each byte, which fills 500.
    return column == 0 ? clientWidth / 5 : clientWidth / 10;
}

std::string HexViewRows::Cell(int row, int column) const {
    // The text column is checked first because it equals kColumns, which the bounds test below
    // refuses.
    if (row >= 0 && row < Rows() && column == kTextColumn && m_textColumn) {
        return m_bytes.RowText(static_cast<std::size_t>(row));
    }
    if (row < 0 || row >= Rows() || column < 0 || column >= kColumns) {
        return {};
    }
    // For example, row 3 starts at address 24, and its column 2 is byte 25.
    const unsigned address = static_cast<unsigned>(row) * kBytesPerRow;
    char text[8];
    if (column == 0) {
        std::snprintf(text, sizeof text, "%04X", address);
        return text;
    }
    const std::size_t at = address + static_cast<unsigned>(column - 1);
    // A partial last row leaves its cells past the end empty.
    if (at >= m_bytes.Count()) {
        return {};
    }
    std::snprintf(text, sizeof text, "%02X", m_bytes.Bytes()[at]);
    return text;
}

long long HexViewRows::AddressOf(int row, int column) const {
    if (row < 0 || column < 1 || column >= kColumns) {
        return -1;
    }
    const auto at = static_cast<std::size_t>(row) * kBytesPerRow + static_cast<std::size_t>(column - 1);
    return at < m_bytes.Count() ? static_cast<long long>(at) : -1;
}

} // namespace fenro
