#include "buffer/Sha1.h"

#include <algorithm>

namespace fenro {

namespace {

constexpr std::uint32_t Rotl(std::uint32_t x, int n) {
    return x << n | x >> (32 - n);
}

} // namespace

Sha1::Sha1() : m_h{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u} {}

void Sha1::Block(const std::uint8_t* block) {
    std::array<std::uint32_t, 80> w{};
    for (int t = 0; t < 16; ++t) {
        w[t] = static_cast<std::uint32_t>(block[4 * t]) << 24 |
               static_cast<std::uint32_t>(block[4 * t + 1]) << 16 |
               static_cast<std::uint32_t>(block[4 * t + 2]) << 8 | block[4 * t + 3];
    }
    for (int t = 16; t < 80; ++t) {
        w[t] = Rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    }
    std::uint32_t a = m_h[0], b = m_h[1], c = m_h[2], d = m_h[3], e = m_h[4];
    for (int t = 0; t < 80; ++t) {
        std::uint32_t f = 0;
        std::uint32_t k = 0;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const std::uint32_t temp = Rotl(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = temp;
    }
    m_h[0] += a;
    m_h[1] += b;
    m_h[2] += c;
    m_h[3] += d;
    m_h[4] += e;
}

void Sha1::Update(std::span<const std::uint8_t> bytes) {
    m_length += bytes.size();
    while (!bytes.empty()) {
        const std::size_t take = std::min(bytes.size(), m_block.size() - m_filled);
        std::copy_n(bytes.begin(), take, m_block.begin() + static_cast<std::ptrdiff_t>(m_filled));
        m_filled += take;
        bytes = bytes.subspan(take);
        if (m_filled == m_block.size()) {
            Block(m_block.data());
            m_filled = 0;
        }
    }
}

Sha1::Digest Sha1::Final() {
    const std::uint64_t bits = m_length * 8;
    m_block[m_filled++] = 0x80;
    if (m_filled > 56) {
        std::fill(m_block.begin() + static_cast<std::ptrdiff_t>(m_filled), m_block.end(), 0);
        Block(m_block.data());
        m_filled = 0;
    }
    std::fill(m_block.begin() + static_cast<std::ptrdiff_t>(m_filled), m_block.begin() + 56, 0);
    for (int i = 0; i < 8; ++i) {
        m_block[56 + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    }
    Block(m_block.data());
    Digest digest{};
    for (int i = 0; i < 20; ++i) {
        digest[i] = static_cast<std::uint8_t>(m_h[i / 4] >> (24 - 8 * (i % 4)));
    }
    return digest;
}

Sha1::Digest Sha1::Of(std::span<const std::uint8_t> bytes) {
    Sha1 sha;
    sha.Update(bytes);
    return sha.Final();
}

} // namespace fenro
