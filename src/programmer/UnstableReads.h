#pragma once

#include "ui/DifferenceTable.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fenro {

// The addresses at which reads of one device disagree: loose contacts or a cell on the edge. The K556RT4
// is judged on its four bits, as its upper data lines carry nothing.
class UnstableReads {
public:
    struct Address {
        std::uint16_t address = 0;
        std::vector<std::uint8_t> values; // one per read, as judged
        std::uint8_t changed = 0;         // the bits that differ between any two reads
    };

    // The first size bytes of every read, for the type of row.
    static UnstableReads Of(int row, const std::vector<std::vector<std::uint8_t>>& reads);

    const std::vector<Address>& Items() const { return m_items; }
    bool Empty() const { return m_items.empty(); }

    // "0x01F3 reads 5A 5B changed 01"
    static std::string Line(const Address& address);
    // "Reads differ at N addresses: check the chip's seating and contacts."
    std::string Summary() const;
    // Address / First / Second (the first read that differs from the first) / Bits that changed.
    DifferenceTable Table() const;

private:
    std::vector<Address> m_items;
};

} // namespace fenro
