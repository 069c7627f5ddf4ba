#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace fenro {

// Writes bytes (at most 65,536, from address 0) as Intel HEX: data records of 16 bytes, then the end
// record; CR LF after every record, as in our hex text files.
class IntelHexWriter {
public:
    static std::string Write(std::span<const std::uint8_t> bytes);
};

} // namespace fenro
