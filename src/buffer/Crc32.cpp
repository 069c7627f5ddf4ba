#include "buffer/Crc32.h"

#include <zlib.h>

namespace fenro {

void Crc32::Update(std::span<const std::uint8_t> bytes) {
    // zlib answers 0 for a null buffer whatever came before, and an empty span may carry one.
    if (bytes.empty()) {
        return;
    }
    // crc32_z takes a size_t length, so no span is too long for one call.
    m_value = static_cast<std::uint32_t>(crc32_z(m_value, bytes.data(), bytes.size()));
}

std::uint32_t Crc32::Of(std::span<const std::uint8_t> bytes) {
    Crc32 crc;
    crc.Update(bytes);
    return crc.Value();
}

} // namespace fenro
