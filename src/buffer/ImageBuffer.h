#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace fenro {

// The in-memory image of a device: 65,536 bytes indexed by the 16-bit device address, all 0x00 at start.
// It carries no length: each user takes it from a ROM type row or a file.
class ImageBuffer {
public:
    static constexpr std::size_t kSize = 0x10000;

    std::uint8_t& operator[](std::uint16_t address) { return m_bytes[address]; }
    std::uint8_t operator[](std::uint16_t address) const { return m_bytes[address]; }

    // Blank fill: all 65,536 bytes, not only a device's size.
    void Fill(std::uint8_t blankValue) { m_bytes.fill(blankValue); }

    std::span<std::uint8_t, kSize> Bytes() { return m_bytes; }
    std::span<const std::uint8_t, kSize> Bytes() const { return m_bytes; }

private:
    std::array<std::uint8_t, kSize> m_bytes{};
};

} // namespace fenro
