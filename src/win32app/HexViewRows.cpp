#include "win32app/HexViewRows.h"

#include <cstdio>

namespace fenro {

std::string HexViewRows::Header(int column) {
    if (column == 0) {
        return "Address";
    }
    char text[8];
    std::snprintf(text, sizeof text, "%02x", column - 1);
    return text;
}

int HexViewRows::Width(int column, int clientWidth) {
    return column == 0 ? clientWidth / 5 : clientWidth / 10;
}

std::string HexViewRows::Cell(int row, int column) const {
    if (row < 0 || row >= Rows() || column < 0 || column >= kColumns) {
        return {};
    }
    const unsigned address = static_cast<unsigned>(row) * kBytesPerRow;
    char text[8];
    if (column == 0) {
        std::snprintf(text, sizeof text, "%04X", address);
        return text;
    }
    const std::size_t at = address + static_cast<unsigned>(column - 1);
    if (at >= m_bytes.size()) {
        return {};
    }
    std::snprintf(text, sizeof text, "%02X", m_bytes[at]);
    return text;
}

} // namespace fenro
