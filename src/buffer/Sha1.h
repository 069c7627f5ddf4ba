#pragma once

#include <array>
#include <cstdint>
#include <span>
#ifndef _WIN32
#include <nettle/sha1.h>
#endif

namespace fenro {

// SHA-1 (FIPS 180-4), the digest ROM collections list beside the CRC-32. Not for security: only to name
// a dump. Computed by nettle; on Windows by the system's BCrypt.
class Sha1 {
public:
    using Digest = std::array<std::uint8_t, 20>;

    Sha1();
    ~Sha1();
    Sha1(const Sha1&) = delete;
    Sha1& operator=(const Sha1&) = delete;
    void Update(std::span<const std::uint8_t> bytes);
    // Pads and returns the digest; the object is spent afterwards.
    Digest Final();

    static Digest Of(std::span<const std::uint8_t> bytes);

private:
#ifdef _WIN32
    void* m_hash = nullptr; // BCRYPT_HASH_HANDLE
#else
    sha1_ctx m_context;
#endif
};

} // namespace fenro
