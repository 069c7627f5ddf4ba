#pragma once

#include <cstdint>

namespace fenro {

// The hex view's "Transform" commands, byte by byte.
enum class ByteTransform {
    InvertBits,     // 0x5A -> 0xA5
    SwapNibbles,    // 0x5A -> 0xA5 as well, 0x12 -> 0x21
    KeepLowNibbles, // 0x5A -> 0x0A: the form of a 4-bit PROM in ROM collections
};

std::uint8_t Transformed(ByteTransform transform, std::uint8_t value);

} // namespace fenro
