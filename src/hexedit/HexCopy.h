#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace fenro {

// The text Copy puts on the clipboard from the hex view.
class HexCopy {
public:
    // "0000 01 02 03 04 05 06 07 08", a line per row (rows ascending); a short last row has fewer bytes.
    static std::string RowsText(std::span<const std::size_t> rows, std::span<const std::uint8_t> shown);
    // The rows as above when the selected bytes are every byte of the rows (or none is selected, the
    // rows being selected by their address), else the selected bytes in address order ("0A 1B 2C").
    // rows: those holding a selected cell (or the current row when none); addresses: the selected byte
    // cells'; both ascending without repeats.
    static std::string Text(std::span<const std::size_t> rows, std::span<const std::size_t> addresses,
                            std::span<const std::uint8_t> shown);
};

} // namespace fenro
