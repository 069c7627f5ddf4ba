/*
 * Computes SHA-1 through nettle's context: Update feeds it, Final writes the digest, and Of hashes
 * one span in one go.
 */
#include "buffer/Sha1.h"

// Nettle's digest length must equal the 20 bytes of Digest, checked at compile time.
static_assert(SHA1_DIGEST_SIZE == std::tuple_size_v<fenro::Sha1::Digest>);

namespace fenro {

Sha1::Sha1() : m_context{} {
    sha1_init(&m_context);
}

Sha1::~Sha1() = default;

void Sha1::Update(std::span<const std::uint8_t> bytes) {
    sha1_update(&m_context, bytes.size(), bytes.data());
}

Sha1::Digest Sha1::Final() {
    Digest digest{};
    sha1_digest(&m_context, digest.size(), digest.data());
    return digest;
}

Sha1::Digest Sha1::Of(std::span<const std::uint8_t> bytes) {
    Sha1 sha;
    sha.Update(bytes);
    return sha.Final();
}

} // namespace fenro
