#pragma once

#include "formats/RecordError.h"
#include "formats/RecordImage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace fenro {

// Reads Motorola S-records: S0 (header, ignored), S1/S2/S3 data with 16/24/32-bit addresses, S5/S6 record
// counts (checked against the data records before them) and S7/S8/S9 ends. The end record may be missing
// (srec_cat writes none without a start address); nothing may follow it.
class SRecordReader {
public:
    // True when line (trimmed) has the shape of a record: 'S', a digit, and only hex digits after it.
    // Whether it is a good one is for Read to judge, so a damaged header is reported, not taken for binary.
    static bool HasShape(std::string_view line);
    // True when line (trimmed) starts as a record does, with 'S' (or 's') and a digit, whatever follows.
    static bool StartsLikeRecord(std::string_view line) {
        return line.size() >= 2 && (line[0] == 'S' || line[0] == 's') && line[1] >= '0' && line[1] <= '9';
    }

    // Places every data record in image; the first fault found, or nothing when the whole file is good.
    static std::optional<RecordError> Read(std::span<const std::uint8_t> text, RecordImage& image);
};

} // namespace fenro
