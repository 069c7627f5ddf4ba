/*
 * The whole 64 KiB block takes the gap value at construction. Place then copies each record in,
 * marking every address in a bitset so that a repeat is refused, and widens the size and lowest
 * address as data arrives.
 */
#include "buffer/RecordImage.h"

#include <algorithm>
#include <cstdio>

namespace fenro {

RecordImage::RecordImage(std::span<std::uint8_t, ImageBuffer::kSize> bytes, std::uint8_t gapValue)
    : m_bytes(bytes) {
    std::fill(m_bytes.begin(), m_bytes.end(), gapValue);
}

std::optional<std::string> RecordImage::Place(std::uint64_t address, std::span<const std::uint8_t> data) {
    if (data.empty()) {
        return std::nullopt;
    }
    // The fault names the start address, raised to 0x10000 when the data starts below it; e.g. 32
    // bytes at 0xFFF0 report 10000.
    if (address + data.size() > ImageBuffer::kSize) {
        char text[64];
        std::snprintf(text, sizeof text, "data at address %llX, above FFFF",
                      static_cast<unsigned long long>(std::max<std::uint64_t>(address, ImageBuffer::kSize)));
        return std::string(text);
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Every address is checked before any byte is written, so a refused record leaves the
        // image unchanged.
        if (m_given.test(address + i)) {
            char text[64];
            std::snprintf(text, sizeof text, "data at address %04llX given twice",
                          static_cast<unsigned long long>(address + i));
            return std::string(text);
        }
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
        m_given.set(address + i);
        m_bytes[address + i] = data[i];
    }
    m_size = std::max<std::size_t>(m_size, address + data.size());
    m_first = std::min(m_first, static_cast<std::uint32_t>(address));
    return std::nullopt;
}

} // namespace fenro
