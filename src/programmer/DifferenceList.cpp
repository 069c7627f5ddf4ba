/*
 * Builds the list of addresses at which a device's bytes differ from the buffer's and turns it
 * into texts and a dialog table. Of compares both under the type's data mask and asks Burnability
 * to judge each differing pair. Conflicts keeps the compared size, so Summary's "of N bytes" still
 * names the full count. RefusalSummary counts every item it holds.
 */
#include "programmer/DifferenceList.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace fenro {

namespace {

// The eight-character buffer holds "0x" plus four hex digits and the terminator.
std::string Hex(const char* format, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

DifferenceList DifferenceList::Of(int row, std::span<const std::uint8_t> buffer,
                                  std::span<const std::uint8_t> device) {
    const RomType& type = RomTypeTable::Row(row);
    const std::uint8_t mask = RomTypeTable::DataMask(type);
    DifferenceList list;
    // A short buffer or device limits the comparison rather than letting it read past its end:
    // with a type size of 8192 and a 2048-byte device, only 2048 addresses are compared.
    list.m_size = std::min({static_cast<std::size_t>(type.size), buffer.size(), device.size()});
    for (std::size_t a = 0; a < list.m_size; ++a) {
        // The device byte is stored as masked, while the buffer byte is kept whole. With mask
        // 0x0F, buffer 0x5A and device 0xFA both judge as 0x0A, so no entry is made.
        const auto judged = static_cast<std::uint8_t>(device[a] & mask);
        if ((buffer[a] & mask) == judged) {
            continue;
        }
        list.m_items.push_back(
            {static_cast<std::uint16_t>(a), buffer[a], judged, Burnability::Judge(type, judged, buffer[a])});
    }
    return list;
}

DifferenceList DifferenceList::Conflicts() const {
    DifferenceList conflicts;
    conflicts.m_size = m_size;
    // Keeps every verdict other than Burnable, in address order.
    std::copy_if(m_items.begin(), m_items.end(), std::back_inserter(conflicts.m_items),
                 [](const Difference& d) { return d.verdict != Burnability::Verdict::Burnable; });
    return conflicts;
}

std::string DifferenceList::Line(const Difference& difference) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "literal" + std::string at -O3.
    std::string line = Hex("0x%04X", difference.address);
    line.append(" buffer ").append(Hex("%02X", difference.buffer));
    line.append(" device ").append(Hex("%02X", difference.device));
    line.append(" ").append(Burnability::Word(difference.verdict));
    return line;
}

std::string DifferenceList::Summary() const {
    if (m_items.empty()) {
        return "The device matches the buffer.";
    }
    // A fixed order, so two burnable and one needs-erase always read "2 burnable, 1 needs erase".
    // Verdicts with no count are left out, and the first piece is preceded by a space rather than
    // a comma.
    constexpr std::array kVerdicts{Burnability::Verdict::Burnable, Burnability::Verdict::NeedsErase,
                                   Burnability::Verdict::CannotBeChanged};
    std::string text = std::to_string(m_items.size());
    text.append(" of ").append(std::to_string(m_size)).append(" bytes differ:");
    const char* separator = " ";
    for (const Burnability::Verdict verdict : kVerdicts) {
        const auto count = std::count_if(m_items.begin(), m_items.end(),
                                         [verdict](const Difference& d) { return d.verdict == verdict; });
        if (count != 0) {
            text.append(separator)
                .append(std::to_string(count))
                .append(" ")
                .append(Burnability::Word(verdict));
            separator = ", ";
        }
    }
    return text;
}

std::string DifferenceList::RefusalSummary() const {
    std::string text = std::to_string(m_items.size());
    text.append(" bytes cannot be burned over what the device holds.");
    return text;
}

DifferenceTable DifferenceList::Table(const std::string& summary) const {
    DifferenceTable table;
    table.summary = summary;
    table.columns = {"Address", "Buffer", "Device", "Burn"};
    table.rows.reserve(m_items.size());
    for (const Difference& d : m_items) {
        // The cells carry no "0x" prefix, while the row's last text is Line's full form.
        table.rows.push_back({d.address,
                              {Hex("%04X", d.address), Hex("%02X", d.buffer), Hex("%02X", d.device),
                               std::string(Burnability::Word(d.verdict))},
                              Line(d)});
    }
    return table;
}

} // namespace fenro
