/*
 * Maps one byte through the chosen transform; the operations work in int, and the cast back to 8
 * bits drops any higher bits.
 */
#include "editing/ByteTransform.h"

namespace fenro {

std::uint8_t Transformed(ByteTransform transform, std::uint8_t value) {
    switch (transform) {
    case ByteTransform::InvertBits:
        return static_cast<std::uint8_t>(~value);
    case ByteTransform::SwapNibbles:
        // For example, 0x12 gives 0x120 | 0x01 = 0x121, which the cast truncates to 0x21.
        return static_cast<std::uint8_t>((value << 4) | (value >> 4));
    case ByteTransform::KeepLowNibbles:
        return static_cast<std::uint8_t>(value & 0x0F);
    }
    return value;
}

} // namespace fenro
