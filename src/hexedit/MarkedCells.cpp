/*
 * Keeps the marked addresses as a sorted vector with no duplicates, filled from a difference
 * table's rows or from a list. IsMarked can then binary search it, and Step can walk it in order.
 * Step compares places in half cells, so a place between two bytes falls strictly between their
 * marks.
 */
#include "hexedit/MarkedCells.h"

#include "ui/DifferenceTable.h"

#include <algorithm>

namespace fenro {

void MarkedCells::Mark(const DifferenceTable& table) {
    std::vector<std::uint16_t> addresses;
    addresses.reserve(table.rows.size());
    for (const DifferenceTable::Row& row : table.rows) {
        addresses.push_back(row.address);
    }
    Mark(std::move(addresses));
}

void MarkedCells::Mark(std::vector<std::uint16_t> addresses) {
    // Sorting before unique removes every duplicate, not just adjacent ones; IsMarked and Step
    // rely on this order.
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    m_addresses = std::move(addresses);
}

bool MarkedCells::IsMarked(std::size_t address) const {
    // The check comes before the cast, so 0x10000 cannot wrap to 0 and match a mark at address 0.
    return address <= 0xFFFF &&
           std::binary_search(m_addresses.begin(), m_addresses.end(), static_cast<std::uint16_t>(address));
}

std::optional<std::uint16_t> MarkedCells::Step(std::optional<Place> from, bool forward,
                                               std::size_t count) const {
    // Marks past the shown bytes have no cell to go to.
    const auto shownEnd = std::lower_bound(m_addresses.begin(), m_addresses.end(), count,
                                           [](std::uint16_t mark, std::size_t end) { return mark < end; });
    if (shownEnd == m_addresses.begin()) {
        return std::nullopt;
    }
    // With marks {2, 9}, Before(9) is 17: forward reaches 9 (18 > 17) and backward reaches 2 (4 <
    // 17).
    const long long at = from ? from->m_halfCells : -1; // no current cell: before address 0
    const auto half = [](std::uint16_t mark) { return 2 * static_cast<long long>(mark); };
    if (forward) {
        const auto next =
            std::find_if(m_addresses.begin(), shownEnd, [&](std::uint16_t mark) { return half(mark) > at; });
        // Past the last shown mark, the step wraps to the first mark, which is shown because
        // shownEnd is not begin.
        return next == shownEnd ? m_addresses.front() : *next;
    }
    const auto before = std::find_if(std::make_reverse_iterator(shownEnd), m_addresses.rend(),
                                     [&](std::uint16_t mark) { return half(mark) < at; });
    // Before the first mark, the step wraps to the last shown mark rather than the last one
    // stored.
    return before == m_addresses.rend() ? *std::prev(shownEnd) : *before;
}

} // namespace fenro
