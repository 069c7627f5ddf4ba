#include "buffer/Crc32.h"

#include <array>

namespace fenro {

namespace {

// The byte-wise table of the reflected polynomial, made once at compile time.
constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

} // namespace

void Crc32::Update(std::span<const std::uint8_t> bytes) {
    // As zlib: the finished value goes in, so a CRC can be carried from one call to the next.
    std::uint32_t c = m_value ^ 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        c = kTable[(c ^ byte) & 0xFFu] ^ (c >> 8);
    }
    m_value = c ^ 0xFFFFFFFFu;
}

std::uint32_t Crc32::Of(std::span<const std::uint8_t> bytes) {
    Crc32 crc;
    crc.Update(bytes);
    return crc.Value();
}

} // namespace fenro
