/*
 * Computes SHA-1 with Windows CNG: one algorithm provider for the whole process, and one hash
 * object per Sha1, made by the constructor and destroyed by the destructor. If either can't be
 * made, m_hash stays null, Update does nothing and Final returns a zero-filled digest.
 */
#include "buffer/Sha1.h"

#include <windows.h>

#include <bcrypt.h>

namespace fenro {

namespace {

// The provider is opened once and shared; BCrypt allows that across threads.
BCRYPT_ALG_HANDLE Provider() {
    // Opened on the first call only; a failed open leaves null for the rest of the run and is not
    // tried again.
    static const BCRYPT_ALG_HANDLE provider = [] {
        BCRYPT_ALG_HANDLE opened = nullptr;
        return BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA1_ALGORITHM, nullptr, 0) == 0 ? opened
                                                                                            : nullptr;
    }();
    return provider;
}

} // namespace

Sha1::Sha1() {
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (Provider() != nullptr && BCryptCreateHash(Provider(), &hash, nullptr, 0, nullptr, 0, 0) == 0) {
        m_hash = hash;
    }
}

Sha1::~Sha1() {
    if (m_hash != nullptr) {
        BCryptDestroyHash(m_hash);
    }
}

void Sha1::Update(std::span<const std::uint8_t> bytes) {
    // BCrypt takes at most 4 GiB a call.
    while (m_hash != nullptr && !bytes.empty()) {
        // Pieces of at most 1 GiB keep each length within ULONG, so 3 GiB goes as three calls.
        const std::size_t part = std::min<std::size_t>(bytes.size(), 1u << 30);
        BCryptHashData(m_hash, const_cast<PUCHAR>(bytes.data()), static_cast<ULONG>(part), 0);
        bytes = bytes.subspan(part);
    }
}

Sha1::Digest Sha1::Final() {
    Digest digest{};
    if (m_hash != nullptr) {
        BCryptFinishHash(m_hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
    }
    return digest;
}

Sha1::Digest Sha1::Of(std::span<const std::uint8_t> bytes) {
    Sha1 sha;
    sha.Update(bytes);
    return sha.Final();
}

} // namespace fenro
