#pragma once

#include "buffer/Sha1.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace fenro {

// The figures that identify a dump: its size, CRC-32, SHA-1 and byte sum (32 bits, wrapping).
struct ImageChecksums {
    std::size_t size = 0;
    std::uint32_t crc32 = 0;
    Sha1::Digest sha1{};
    std::uint32_t sum = 0;

    static ImageChecksums Of(std::span<const std::uint8_t> bytes);

    // One line for a terminal: "size 2048 (0800)  CRC-32 1C291CA3  SHA-1 <40 digits>  sum 0003FC00".
    std::string Line() const;
    // One figure a line, for a message box.
    std::string Text() const;
};

} // namespace fenro
