#pragma once

#include "formats/RecordError.h"
#include "formats/RecordImage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace fenro {

// Reads Intel HEX: data (00), end (01), extended segment (02) and extended linear (04) address records;
// start address records (03, 05) are accepted and ignored. The file must end with an end record.
class IntelHexReader {
public:
    // True when line (trimmed) has the shape of a record: a colon followed only by hex digits. Whether it
    // is a good one is for Read to judge, so a damaged first record is reported, not taken for binary.
    static bool HasShape(std::string_view line);
    // True when line (trimmed) starts as a record does, with a colon, whatever follows.
    static bool StartsLikeRecord(std::string_view line) { return line.starts_with(':'); }

    // Places every data record in image; the first fault found, or nothing when the whole file is good.
    static std::optional<RecordError> Read(std::span<const std::uint8_t> text, RecordImage& image);
};

} // namespace fenro
