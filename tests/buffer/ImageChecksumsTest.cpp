/*
 * These tests check Crc32 and Sha1 against published test vectors, both in one call and fed in
 * pieces, and they check the text forms ImageChecksums gives of an image's size, CRC-32, SHA-1 and
 * byte sum.
 */
#include "buffer/ImageChecksums.h"
#include "buffer/Crc32.h"
#include "buffer/Sha1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fenro::test {
namespace {

// Views the string's bytes without copying, so the span is valid only while the string lives.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Two lower-case digits per byte, so a 20-byte SHA-1 digest gives 40 characters.
std::string Hex(const Sha1::Digest& digest) {
    std::string text;
    for (const std::uint8_t byte : digest) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

TEST(Checksums, PublishedVectors) {
    EXPECT_EQ(Crc32::Of(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32::Of({}), 0u);
    EXPECT_EQ(Hex(Sha1::Of({})), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Hex(Sha1::Of(Bytes("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // 56 bytes: the length no longer fits the first block's padding.
    EXPECT_EQ(Hex(Sha1::Of(Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    // Fed in pieces that straddle the 64-byte blocks.
    const std::string million(1000000, 'a');
    Sha1 sha;
    Crc32 crc;
    // 777 is not a multiple of 64, so pieces straddle SHA-1 block edges. 777 * 1287 = 999999, so
    // the min cuts the last piece to 1 byte.
    for (std::size_t at = 0; at < million.size(); at += 777) {
        const auto piece = Bytes(million).subspan(at, std::min<std::size_t>(777, million.size() - at));
        sha.Update(piece);
        crc.Update(piece);
        // An empty piece changes nothing (zlib would start over on its null buffer).
        sha.Update({});
        crc.Update({});
    }
    EXPECT_EQ(Hex(sha.Final()), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    EXPECT_EQ(crc.Value(), Crc32::Of(Bytes(million)));
}

// 256 bytes of 0xFF sum to 65280, shown as eight digits, 0000FF00. The size 256 is shown as 0100.
// The digest is upper-cased here to match. Line puts the fields on one line separated by two
// spaces; Text puts one field per line.
TEST(Checksums, LineAndTextGiveEveryFigureInUpperCaseHex) {
    const std::vector<std::uint8_t> bytes(256, 0xFF);
    const ImageChecksums sums = ImageChecksums::Of(bytes);
    EXPECT_EQ(sums.size, 256u);
    EXPECT_EQ(sums.sum, 256u * 0xFF);
    std::string digest = Hex(sums.sha1);
    for (char& c : digest) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08X", sums.crc32);
    EXPECT_EQ(sums.Line(),
              "size 256 (0100)  CRC-32 " + std::string(crc) + "  SHA-1 " + digest + "  sum 0000FF00");
    EXPECT_EQ(sums.Text(), "Size: 256 bytes (0100)\nCRC-32: " + std::string(crc) + "\nSHA-1: " + digest +
                               "\nSum: 0000FF00");
}

} // namespace
} // namespace fenro::test
