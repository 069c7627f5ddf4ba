#pragma once

#include "buffer/RecordError.h"
#include "buffer/RecordImage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace fenro {

// Reads Intel HEX: data (00), end (01), extended segment (02) and extended linear (04) address records;
// start address records (03, 05) are accepted and ignored. The file must end with an end record.
class IntelHexReader {
public:
    // True when line (trimmed) is one well-formed record: a colon, hex digits, a length that matches the
    // byte count and a correct checksum.
    static bool IsRecord(std::string_view line);

    // Places every data record in image; the first fault found, or nothing when the whole file is good.
    static std::optional<RecordError> Read(std::span<const std::uint8_t> text, RecordImage& image);
};

} // namespace fenro
