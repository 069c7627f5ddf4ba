#pragma once

#include "editing/ImageEditor.h"

#include <cstddef>
#include <span>
#include <vector>

namespace fenro {

// The hex view's selection by byte address: the current cell (the cursor) and a run of addresses from an
// anchor to it. A click or a plain move selects the one cell; Shift extends from the anchor.
class ByteSelection {
public:
    struct Block {
        std::size_t first = 0;
        std::size_t last = 0;
    };

    // The view shows count bytes now: the first is current and selected (none when count is 0).
    void Reset(std::size_t count);
    std::size_t Count() const { return m_count; }

    std::size_t Current() const { return m_cursor; }
    // Makes address current; extend keeps the anchor, else the selection is the one cell.
    void MoveTo(std::size_t address, bool extend);
    // Selects count bytes from first on and makes first the current cell.
    void SelectBytes(std::size_t first, std::size_t count);
    void SelectAll();

    bool Contains(std::size_t address) const;
    // The selected bytes as one range; empty when nothing is shown.
    std::vector<ImageEditor::Range> Ranges() const;

    // Sorted addresses as runs of neighbours.
    static std::vector<ImageEditor::Range> RangesOf(std::span<const std::size_t> sortedAddresses);
    // The ranges, or all shownSize bytes when there are none: what Fill and Transform change.
    static std::vector<ImageEditor::Range> Targets(std::vector<ImageEditor::Range> ranges,
                                                   std::size_t shownSize);
    // A run of addresses as at most three blocks of cells, each a rectangle of the table: the first row's
    // tail, the whole rows, the last row's head.
    static std::vector<Block> RowBlocks(std::size_t first, std::size_t last);

private:
    std::size_t m_count = 0;
    std::size_t m_anchor = 0;
    std::size_t m_cursor = 0;
};

} // namespace fenro
