#pragma once

#include <array>
#include <cstdint>
#include <nettle/sha1.h>
#include <span>

namespace fenro {

// SHA-1 (FIPS 180-4), the digest ROM collections list beside the CRC-32. Not for security: only to name
// a dump. Computed by nettle.
class Sha1 {
public:
    using Digest = std::array<std::uint8_t, 20>;

    Sha1();
    void Update(std::span<const std::uint8_t> bytes);
    // Pads and returns the digest; the object is spent afterwards.
    Digest Final();

    static Digest Of(std::span<const std::uint8_t> bytes);

private:
    sha1_ctx m_context;
};

} // namespace fenro
