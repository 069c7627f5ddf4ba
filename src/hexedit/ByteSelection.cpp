/*
 * Keeps the hex view's selection as an anchor and a cursor within m_count shown bytes, so the
 * selected run is the span between them in either order. The static helpers turn sorted addresses
 * into runs, default an empty list to every shown byte, and cut a run into rectangles of table
 * rows.
 */
#include "hexedit/ByteSelection.h"

#include "hexedit/HexMoves.h"

#include <algorithm>

namespace fenro {

void ByteSelection::Reset(std::size_t count) {
    m_count = count;
    m_anchor = 0;
    m_cursor = 0;
}

void ByteSelection::MoveTo(std::size_t address, bool extend) {
    if (m_count == 0) {
        return;
    }
    // A move past the end lands on the last shown byte; with nothing shown, the early return above
    // leaves both positions unchanged.
    m_cursor = std::min(address, m_count - 1);
    if (!extend) {
        m_anchor = m_cursor;
    }
}

void ByteSelection::SelectBytes(std::size_t first, std::size_t count) {
    if (count == 0 || first >= m_count) {
        return;
    }
    // The anchor goes on the last byte, clamped to the shown ones, and the cursor on first; e.g.
    // first 10 and count 8 among 14 bytes selects 10 to 13.
    m_anchor = std::min(first + count, m_count) - 1;
    m_cursor = first;
}

void ByteSelection::SelectAll() {
    if (m_count > 0) {
        m_anchor = m_count - 1;
        m_cursor = 0;
    }
}

bool ByteSelection::Contains(std::size_t address) const {
    return m_count > 0 && address >= std::min(m_anchor, m_cursor) && address <= std::max(m_anchor, m_cursor);
}

std::vector<ImageEditor::Range> ByteSelection::Ranges() const {
    if (m_count == 0) {
        return {};
    }
    const std::size_t first = std::min(m_anchor, m_cursor);
    return {{first, std::max(m_anchor, m_cursor) - first + 1}};
}

std::vector<ImageEditor::Range> ByteSelection::RangesOf(std::span<const std::size_t> sortedAddresses) {
    std::vector<ImageEditor::Range> ranges;
    for (const std::size_t address : sortedAddresses) {
        // A neighbour extends the last run; an address already inside it, a repeat, is dropped by
        // both tests failing.
        if (!ranges.empty() && ranges.back().address + ranges.back().count == address) {
            ++ranges.back().count;
        } else if (ranges.empty() || ranges.back().address + ranges.back().count < address) {
            ranges.push_back({address, 1});
        }
    }
    return ranges;
}

std::vector<ImageEditor::Range> ByteSelection::Targets(std::vector<ImageEditor::Range> ranges,
                                                       std::size_t shownSize) {
    if (ranges.empty()) {
        ranges.push_back({0, shownSize});
    }
    return ranges;
}

std::vector<ByteSelection::Block> ByteSelection::RowBlocks(std::size_t first, std::size_t last) {
    constexpr std::size_t kRow = HexMoves::kBytesPerRow;
    if (first > last) {
        std::swap(first, last);
    }
    if (first / kRow == last / kRow) {
        return {{first, last}};
    }
    std::vector<Block> blocks;
    // A run that starts mid-row gives a head block up to that row's end, and one that ends mid-row
    // gives a tail block from that row's start. The whole rows between them form one block, and a
    // run from a row start to a row end stays a single block.
    const std::size_t headEnd = first / kRow * kRow + kRow - 1;
    const std::size_t tailStart = last / kRow * kRow;
    const std::size_t wholeFrom = first % kRow == 0 ? first : headEnd + 1;
    const std::size_t wholeTo = last % kRow == kRow - 1 ? last : tailStart - 1;
    if (wholeFrom != first) {
        blocks.push_back({first, headEnd});
    }
    if (wholeFrom <= wholeTo) {
        blocks.push_back({wholeFrom, wholeTo});
    }
    if (wholeTo != last) {
        blocks.push_back({tailStart, last});
    }
    return blocks;
}

} // namespace fenro
