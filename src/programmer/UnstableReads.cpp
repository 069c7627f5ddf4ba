/*
 * Compares several reads of one device address by address, masking each byte to the type's data
 * bits, and keeps every address where any read differs from the first. Each kept address holds the
 * masked value of every read and the OR of the bits that moved. Line, Summary and Table only
 * render those items, for the log, a message and the Differences table.
 */
#include "programmer/UnstableReads.h"

#include "programmer/RomTypeTable.h"

#include <algorithm>
#include <cstdio>

namespace fenro {

namespace {

// The formats used here produce at most six characters, which fit the eight-byte buffer with its
// terminator.
std::string Hex(const char* format, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

UnstableReads UnstableReads::Of(int row, const std::vector<std::vector<std::uint8_t>>& reads) {
    const RomType& type = RomTypeTable::Row(row);
    const std::uint8_t mask = RomTypeTable::DataMask(type);
    UnstableReads result;
    // With no reads the result is empty, and reads.front() below is never reached.
    if (reads.empty()) {
        return result;
    }
    // Only addresses present in every read are compared: an AT28C16 of 2048 bytes read into 64 KiB
    // buffers gives 2048.
    std::size_t size = static_cast<std::size_t>(type.size);
    for (const auto& read : reads) {
        size = std::min(size, read.size());
    }
    for (std::size_t a = 0; a < size; ++a) {
        const auto first = static_cast<std::uint8_t>(reads.front()[a] & mask);
        std::uint8_t changed = 0;
        for (const auto& read : reads) {
            // XOR against the first read sets the bits that moved, and OR gathers them over all
            // reads. With mask 0x0F, reads 0x5A and 0x5B give 0x0A and 0x0B, so changed is 0x01.
            changed = static_cast<std::uint8_t>(changed | ((read[a] & mask) ^ first));
        }
        if (changed == 0) {
            continue;
        }
        // The address fits 16 bits because size never exceeds the type's size, which is at most
        // 8192.
        Address item{static_cast<std::uint16_t>(a), {}, changed};
        for (const auto& read : reads) {
            item.values.push_back(static_cast<std::uint8_t>(read[a] & mask));
        }
        result.m_items.push_back(std::move(item));
    }
    return result;
}

std::string UnstableReads::Line(const Address& address) {
    std::string line = Hex("0x%04X", address.address) + " reads";
    for (const std::uint8_t value : address.values) {
        line.append(" ").append(Hex("%02X", value)); // appended: see DifferenceList::Line
    }
    return line.append(" changed ").append(Hex("%02X", address.changed));
}

std::string UnstableReads::Summary() const {
    std::string text = "Reads differ at ";
    return text.append(std::to_string(m_items.size()))
        .append(" addresses: check the chip's seating and contacts.");
}

DifferenceTable UnstableReads::Table() const {
    DifferenceTable table;
    table.summary = Summary();
    table.columns = {"Address", "First", "Second", "Bits that changed"};
    for (const Address& item : m_items) {
        const std::uint8_t first = item.values.front();
        // An item exists only when some value differs from the first, so find_if always finds one
        // and *other is never the end.
        const auto other = std::find_if(item.values.begin(), item.values.end(),
                                        [first](std::uint8_t value) { return value != first; });
        table.rows.push_back(
            {item.address,
             {Hex("%04X", item.address), Hex("%02X", first), Hex("%02X", *other), Hex("%02X", item.changed)},
             Line(item)});
    }
    return table;
}

} // namespace fenro
