#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace fenro {

struct DifferenceTable;

// The hex view's cells marked as the last differences listed, until the view is next rebuilt; F6 and
// Shift+F6 step the current cell through them, around the end.
class MarkedCells {
public:
    // Where the current cell stands: on a byte, or between two (an address cell stands just before its
    // row's first byte, a text cell just after its last).
    class Place {
    public:
        static Place On(std::size_t address) { return Place(2 * static_cast<long long>(address)); }
        static Place Before(std::size_t address) { return Place(2 * static_cast<long long>(address) - 1); }

    private:
        friend class MarkedCells;
        explicit Place(long long halfCells) : m_halfCells(halfCells) {}
        long long m_halfCells; // byte a at 2a
    };

    // The rows' addresses of the table.
    void Mark(const DifferenceTable& table);
    void Mark(std::vector<std::uint16_t> addresses); // in any order
    void Clear() { m_addresses.clear(); }

    bool IsMarked(std::size_t address) const;
    // Ascending, each once.
    const std::vector<std::uint16_t>& Addresses() const { return m_addresses; }

    // The marked cell after (forward) or before from, around the end, among the first count bytes, which
    // are the ones the view shows; with no current cell the first or the last. Nothing when none is marked
    // there.
    std::optional<std::uint16_t> Step(std::optional<Place> from, bool forward, std::size_t count) const;

private:
    std::vector<std::uint16_t> m_addresses;
};

} // namespace fenro
