#pragma once

#include "programmer/RomTypeTable.h"

#include <cstdint>
#include <span>

namespace fenro {

// What a chip of a type keeps of an image. The 4-bit K556RT4 keeps the low nibble of each byte: its
// figures are those of the low nibbles (one a byte, the high four bits 0), the form ROM collections
// publish, whatever the image's or a read's high bits held. Every other type keeps the bytes as they are.
class ChipImage {
public:
    // The CRC-32 of what the chip holds, or would hold after a burn, of these bytes.
    static std::uint32_t Crc(const RomType& row, std::span<const std::uint8_t> bytes);
    // The addresses whose high bits the chip does not keep: 0 for every type but the K556RT4.
    static unsigned DroppedHighBits(const RomType& row, std::span<const std::uint8_t> bytes);
};

} // namespace fenro
