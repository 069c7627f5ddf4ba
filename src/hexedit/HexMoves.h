#pragma once

#include <cstddef>
#include <optional>

namespace fenro {

// Where the current cell of the hex view goes on a key: eight bytes a row, never past the shown bytes.
class HexMoves {
public:
    static constexpr std::size_t kBytesPerRow = 8;

    enum class Move { Left, Right, Up, Down, PageUp, PageDown, RowStart, RowEnd, First, Last };

    // The cell a move from at reaches among count shown bytes (count > 0); a page is pageRows rows.
    static std::size_t Target(std::size_t at, Move move, std::size_t count, std::size_t pageRows = 1);
};

} // namespace fenro
