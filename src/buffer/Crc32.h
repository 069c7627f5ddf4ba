#pragma once

#include <cstdint>
#include <span>

namespace fenro {

// CRC-32 as zlib, PNG and ROM collections give it: reflected polynomial 0xEDB88320, initial value and
// final XOR 0xFFFFFFFF. Computed by zlib; on Windows, which has no zlib, by a table of our own.
class Crc32 {
public:
    void Update(std::span<const std::uint8_t> bytes);
    std::uint32_t Value() const { return m_value; }

    static std::uint32_t Of(std::span<const std::uint8_t> bytes);

private:
    std::uint32_t m_value = 0; // zlib carries the finished value from one call to the next
};

} // namespace fenro
