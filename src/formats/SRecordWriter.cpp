/*
 * Writes bytes as S-records from address 0: an empty S0 header, 16-byte S1 data records, an S5
 * holding how many S1 records were written, and an empty S9 end, each line formatted by Record.
 */
#include "formats/SRecordWriter.h"

#include "formats/RecordLineWriter.h"

#include <algorithm>

namespace fenro {

namespace {

// A record with a 16-bit address field: S0, S1, S5 or S9.
void Record(std::string& text, char type, std::uint16_t address, std::span<const std::uint8_t> data) {
    text.push_back('S');
    text.push_back(type);
    RecordLineWriter line(text);
    // The count byte covers the two address bytes and the checksum as well as the data, hence data
    // size plus 3.
    line.Byte(static_cast<std::uint8_t>(data.size() + 3));
    line.Byte(static_cast<std::uint8_t>(address >> 8));
    line.Byte(static_cast<std::uint8_t>(address));
    line.Bytes(data);
    // The checksum is the one's complement of the sum of the count, address and data bytes.
    line.Byte(static_cast<std::uint8_t>(~line.Sum()));
    text += "\r\n";
}

} // namespace

std::string SRecordWriter::Write(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kPerRecord = 16;
    std::string text;
    text.reserve((bytes.size() / kPerRecord + 4) * 47);
    Record(text, '0', 0, {});
    std::size_t records = 0;
    for (std::size_t address = 0; address < bytes.size(); address += kPerRecord) {
        const std::size_t count = std::min(kPerRecord, bytes.size() - address);
        Record(text, '1', static_cast<std::uint16_t>(address), bytes.subspan(address, count));
        ++records;
    }
    Record(text, '5', static_cast<std::uint16_t>(records), {});
    Record(text, '9', 0, {});
    return text;
}

} // namespace fenro
