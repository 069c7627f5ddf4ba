/*
 * Turns a byte buffer into Intel HEX text. Write cuts the bytes into 16-byte data records at their
 * offsets and closes with an end record. Record formats each line through RecordLineWriter, which
 * also keeps the sum used for the checksum.
 */
#include "formats/IntelHexWriter.h"

#include "formats/RecordLineWriter.h"

#include <algorithm>

namespace fenro {

namespace {

void Record(std::string& text, std::uint16_t address, std::uint8_t type, std::span<const std::uint8_t> data) {
    text.push_back(':');
    RecordLineWriter line(text);
    line.Byte(static_cast<std::uint8_t>(data.size()));
    line.Byte(static_cast<std::uint8_t>(address >> 8));
    line.Byte(static_cast<std::uint8_t>(address));
    line.Byte(type);
    line.Bytes(data);
    // The checksum is the two's complement of the byte sum, so all bytes of the record, checksum
    // included, sum to 0 modulo 256; e.g. a sum of 0x34 gives 0xCC.
    line.Byte(static_cast<std::uint8_t>(-line.Sum()));
    text += "\r\n";
}

} // namespace

std::string IntelHexWriter::Write(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kPerRecord = 16;
    std::string text;
    text.reserve((bytes.size() / kPerRecord + 2) * 45);
    for (std::size_t address = 0; address < bytes.size(); address += kPerRecord) {
        const std::size_t count = std::min(kPerRecord, bytes.size() - address);
        Record(text, static_cast<std::uint16_t>(address), 0x00, bytes.subspan(address, count));
    }
    Record(text, 0, 0x01, {});
    return text;
}

} // namespace fenro
