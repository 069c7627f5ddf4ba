/*
 * Works out what a chip type keeps of an image: its CRC-32, and for a four-bit type the count of
 * bytes whose high bits are lost.
 */
#include "programmer/ChipImage.h"

#include "buffer/Crc32.h"

#include <algorithm>
#include <vector>

namespace fenro {

std::uint32_t ChipImage::Crc(const RomType& row, std::span<const std::uint8_t> bytes) {
    if (!RomTypeTable::IsFourBitWide(row)) {
        return Crc32::Of(bytes);
    }
    // The masked copy leaves the caller's bytes untouched; 0xA5, for example, enters the CRC as
    // 0x05.
    std::vector<std::uint8_t> nibbles(bytes.size());
    std::transform(bytes.begin(), bytes.end(), nibbles.begin(),
                   [](std::uint8_t byte) { return static_cast<std::uint8_t>(byte & 0x0F); });
    return Crc32::Of(nibbles);
}

unsigned ChipImage::DroppedHighBits(const RomType& row, std::span<const std::uint8_t> bytes) {
    if (!RomTypeTable::IsFourBitWide(row)) {
        return 0;
    }
    // Counts the addresses with any of the top four bits set.
    return static_cast<unsigned>(
        std::count_if(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return (byte & 0xF0) != 0; }));
}

} // namespace fenro
