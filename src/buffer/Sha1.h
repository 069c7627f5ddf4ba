#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace fenro {

// SHA-1 (FIPS 180-4), the digest ROM collections list beside the CRC-32. Not for security: only to name
// a dump.
class Sha1 {
public:
    using Digest = std::array<std::uint8_t, 20>;

    Sha1();
    void Update(std::span<const std::uint8_t> bytes);
    // Pads and returns the digest; the object is spent afterwards.
    Digest Final();

    static Digest Of(std::span<const std::uint8_t> bytes);

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 5> m_h;
    std::array<std::uint8_t, 64> m_block{};
    std::size_t m_filled = 0;
    std::uint64_t m_length = 0; // bytes so far
};

} // namespace fenro
