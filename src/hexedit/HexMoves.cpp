/*
 * Computes the cell a cursor key reaches in a grid of kBytesPerRow bytes a row, where every result
 * is clamped to the range 0 to count - 1.
 */
#include "hexedit/HexMoves.h"

#include <algorithm>

namespace fenro {

std::size_t HexMoves::Target(std::size_t at, Move move, std::size_t count, std::size_t pageRows) {
    // count must be above zero: with count 0, last wraps to the largest size_t and no result is
    // clamped.
    const std::size_t last = count - 1;
    at = std::min(at, last);
    // A pageRows of 0 still moves one row; pageRows 4 gives a page of 32 bytes.
    const std::size_t page = std::max<std::size_t>(pageRows, 1) * kBytesPerRow;
    switch (move) {
    case Move::Left:
        return at > 0 ? at - 1 : 0;
    case Move::Right:
        return std::min(at + 1, last);
    case Move::Up:
        return at >= kBytesPerRow ? at - kBytesPerRow : at;
    case Move::Down:
        // Down keeps the cell when the row below has no byte in its column: at 13 with last 14, 21
        // is past 14, so it stays 13.
        return at + kBytesPerRow <= last ? at + kBytesPerRow : at;
    case Move::PageUp:
        // As far up as a page goes, in the same column.
        return at >= page ? at - page : at % kBytesPerRow;
    case Move::PageDown: {
        if (at + page <= last) {
            return at + page;
        }
        // The last row, in the same column where it has one.
        const std::size_t lastRowStart = last / kBytesPerRow * kBytesPerRow;
        // With last 19 and a page of 8, PageDown from 13 gets 16 + 5 = 21, which the min brings
        // back to 19.
        return std::min(lastRowStart + at % kBytesPerRow, last);
    }
    case Move::RowStart:
        return at / kBytesPerRow * kBytesPerRow;
    case Move::RowEnd:
        return std::min(at / kBytesPerRow * kBytesPerRow + kBytesPerRow - 1, last);
    case Move::First:
        return 0;
    case Move::Last:
        return last;
    }
    return at;
}

} // namespace fenro
