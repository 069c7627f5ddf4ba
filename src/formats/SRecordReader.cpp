/*
 * Reads S-record text line by line. Decode checks one record's type, hex digits, byte count and
 * checksum. Read then takes the address by the type's field width, places S1-S3 data in the image,
 * checks S5/S6 counts and refuses anything after an S7-S9 end. It stops at the first fault and
 * reports that fault with its line number.
 */
#include "formats/SRecordReader.h"

#include "formats/RecordLineReader.h"

#include <numeric>
#include <string>
#include <vector>

namespace fenro {

namespace {

// Bytes of the address (or count) field of each record type; 0 for the reserved S4.
constexpr std::size_t kAddressBytes[10] = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};

// Decodes one record into its type and bytes (count, address..., data..., checksum); the fault or an
// empty string.
std::string Decode(std::string_view line, int& type, std::vector<std::uint8_t>& bytes) {
    if (line.size() < 2 || (line[0] != 'S' && line[0] != 's') || line[1] < '0' || line[1] > '9') {
        return "not an S-record";
    }
    type = line[1] - '0';
    if (type == 4) {
        return "unknown record type S4";
    }
    if (!RecordLineReader::DecodeHex(line.substr(2), bytes)) {
        return "malformed record (not pairs of hex digits)";
    }
    // The count byte covers the address, data and checksum, so it must equal the decoded length
    // less one. It must also reach the address width plus one for the checksum; e.g. S1 needs a
    // count of at least 3.
    if (bytes.size() < 2 || bytes[0] != bytes.size() - 1 || bytes[0] < kAddressBytes[type] + 1) {
        return "malformed record (length does not match its byte count)";
    }
    // The stored checksum is the one's complement of the low byte of the sum of the count, address
    // and data bytes, so that sum modulo 256 is compared with the inverted last byte.
    if (std::accumulate(bytes.begin(), bytes.end() - 1, 0u) % 256 != (~bytes.back() & 0xFFu)) {
        return "bad checksum";
    }
    return {};
}

} // namespace

bool SRecordReader::HasShape(std::string_view line) {
    return StartsLikeRecord(line) && RecordLineReader::AllHexDigits(line.substr(2));
}

std::optional<RecordError> SRecordReader::Read(std::span<const std::uint8_t> text, RecordImage& image) {
    RecordLineReader lines(text);
    std::vector<std::uint8_t> bytes;
    std::string_view line;
    std::uint64_t dataRecords = 0;
    bool ended = false;
    while (lines.Next(line)) {
        const std::size_t number = lines.LineNumber();
        if (ended) {
            return RecordError{number, "record after the end record"};
        }
        int type = 0;
        if (std::string fault = Decode(line, type, bytes); !fault.empty()) {
            return RecordError{number, std::move(fault)};
        }
        const std::size_t addressBytes = kAddressBytes[type];
        std::uint64_t address = 0;
        for (std::size_t i = 0; i < addressBytes; ++i) {
            address = address << 8 | bytes[1 + i];
        }
        // Data lies between the address and the checksum; e.g. an S1 record with count 0x13
        // decodes to 20 bytes, and its data is 20 - 2 - 2 = 16 bytes from index 3.
        const std::span<const std::uint8_t> data(bytes.data() + 1 + addressBytes,
                                                 bytes.size() - 2 - addressBytes);
        switch (type) {
        case 1:
        case 2:
        case 3:
            if (auto fault = image.Place(address, data)) {
                return RecordError{number, std::move(*fault)};
            }
            ++dataRecords;
            break;
        case 5:
        case 6:
            // An S5/S6 record carries its count in the address field, compared with the S1-S3
            // records counted up to this point.
            if (address != dataRecords) {
                return RecordError{number, "record count " + std::to_string(address) + " but " +
                                               std::to_string(dataRecords) + " data records"};
            }
            break;
        case 7:
        case 8:
        case 9:
            ended = true;
            break;
        default:
            break; // S0: header
        }
    }
    return std::nullopt;
}

} // namespace fenro
