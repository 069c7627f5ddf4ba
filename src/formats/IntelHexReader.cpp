/*
 * Reads Intel HEX text line by line into a RecordImage. Each line is checked for shape, length and
 * checksum. Data records are placed at the current base plus their offset, address records change
 * that base, and the end record must be the last line. The first fault stops reading and is
 * returned with its line number.
 */
#include "formats/IntelHexReader.h"

#include "formats/RecordLineReader.h"

#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

namespace fenro {

namespace {

// Decodes one record into bytes (count, address high, address low, type, data..., checksum); the fault
// or an empty string.
std::string Decode(std::string_view line, std::vector<std::uint8_t>& bytes) {
    if (line.empty() || line[0] != ':') {
        return "not an Intel HEX record";
    }
    if (!RecordLineReader::DecodeHex(line.substr(1), bytes)) {
        return "malformed record (not pairs of hex digits)";
    }
    // bytes[0] is the data count, and five more bytes are always present: count, two address
    // bytes, type and checksum. For example, ":0100000041BE" decodes to six bytes with count 1.
    if (bytes.size() < 5 || bytes[0] != bytes.size() - 5) {
        return "malformed record (length does not match its byte count)";
    }
    // All bytes, checksum included, must add up to 0 modulo 256; in the example above 0x01 + 0x41
    // + 0xBE is 0x100.
    if (std::accumulate(bytes.begin(), bytes.end(), 0u) % 256 != 0) {
        return "bad checksum";
    }
    return {};
}

} // namespace

bool IntelHexReader::HasShape(std::string_view line) {
    return StartsLikeRecord(line) && RecordLineReader::AllHexDigits(line.substr(1));
}

std::optional<RecordError> IntelHexReader::Read(std::span<const std::uint8_t> text, RecordImage& image) {
    RecordLineReader lines(text);
    std::vector<std::uint8_t> bytes;
    std::string_view line;
    std::uint64_t base = 0;
    bool ended = false;
    while (lines.Next(line)) {
        const std::size_t number = lines.LineNumber();
        // Any record after the end record is a fault.
        if (ended) {
            return RecordError{number, "record after the end record"};
        }
        if (std::string fault = Decode(line, bytes); !fault.empty()) {
            return RecordError{number, std::move(fault)};
        }
        const std::size_t count = bytes[0];
        const std::uint32_t offset = static_cast<std::uint32_t>(bytes[1]) << 8 | bytes[2];
        const std::uint8_t type = bytes[3];
        const std::span<const std::uint8_t> data(bytes.data() + 4, count);
        switch (type) {
        case 0x00:
            if (auto fault = image.Place(base + offset, data)) {
                return RecordError{number, std::move(*fault)};
            }
            break;
        case 0x01:
            ended = true;
            break;
        case 0x02:
        case 0x04:
            if (count != 2) {
                return RecordError{number, "malformed record (address record without 2 data bytes)"};
            }
            // Type 02 gives a segment base, the value times 16; type 04 gives the upper 16 bits.
            // Data 12 34 gives 0x12340 for type 02 and 0x12340000 for type 04.
            base = static_cast<std::uint64_t>(data[0] << 8 | data[1]) << (type == 0x02 ? 4 : 16);
            break;
        case 0x03:
        case 0x05:
            break; // start address: nothing to load
        default: {
            char fault[48];
            std::snprintf(fault, sizeof fault, "unknown record type %02X", type);
            return RecordError{number, fault};
        }
        }
    }
    // Text that runs out before an end record is refused as cut short, even when every record read
    // so far was valid.
    if (!ended) {
        return RecordError{lines.LineNumber(), "no end record (the file is cut short)"};
    }
    return std::nullopt;
}

} // namespace fenro
