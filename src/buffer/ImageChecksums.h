#pragma once

#include "buffer/Sha1.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace fenro {

// The figures that identify a dump: its size, CRC-32, SHA-1 and byte sum (32 bits, wrapping). For a
// 4-bit PROM (K556RT4) also the CRC-32 and SHA-1 of its low nibbles, one a byte with the high four bits 0:
// the form ROM collections publish, whatever the high bits of the dump held.
struct ImageChecksums {
    struct LowNibbles {
        std::uint32_t crc32 = 0;
        Sha1::Digest sha1{};
    };

    std::size_t size = 0;
    std::uint32_t crc32 = 0;
    Sha1::Digest sha1{};
    std::uint32_t sum = 0;
    std::optional<LowNibbles> lowNibbles;

    static ImageChecksums Of(std::span<const std::uint8_t> bytes, bool withLowNibbles = false);

    // One line for a terminal: "size 2048 (0800)  CRC-32 1C291CA3  SHA-1 <40 digits>  sum 0003FC00", then
    // "  low-nibble CRC-32 <8 digits>  low-nibble SHA-1 <40 digits>" when they were taken.
    std::string Line() const;
    // One figure a line, for a message box.
    std::string Text() const;
};

} // namespace fenro
