#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace fenro {

// Writes bytes (at most 65,536, from address 0) as Motorola S-records: an S0 header, S1 records of 16
// bytes, an S5 record count and the S9 end; CR LF after every record, as in our hex text files.
class SRecordWriter {
public:
    static std::string Write(std::span<const std::uint8_t> bytes);
};

} // namespace fenro
