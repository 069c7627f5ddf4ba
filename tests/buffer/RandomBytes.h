#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace fenro::test {

// Bytes of an image that no rule could guess right by chance; the same seed gives the same bytes.
inline std::vector<std::uint8_t> RandomBytes(std::size_t length, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(length);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

} // namespace fenro::test
