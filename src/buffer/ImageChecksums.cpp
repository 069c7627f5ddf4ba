/*
 * Takes a dump's identifying figures and formats them two ways: Line gives one terminal line and
 * Text gives one figure a line. Hex32 and Hex write upper-case digits with leading zeros; Size
 * writes the decimal value, then at least four hex digits.
 */
#include "buffer/ImageChecksums.h"

#include "buffer/Crc32.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace fenro {

namespace {

std::string Hex32(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

std::string Size(std::size_t size) {
    char text[48];
    std::snprintf(text, sizeof text, "%zu (%04zX)", size, size);
    return text;
}

std::string Hex(const Sha1::Digest& digest) {
    std::string text;
    for (const std::uint8_t byte : digest) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += pair;
    }
    return text;
}

} // namespace

ImageChecksums ImageChecksums::Of(std::span<const std::uint8_t> bytes, bool withLowNibbles) {
    ImageChecksums result;
    result.size = bytes.size();
    result.crc32 = Crc32::Of(bytes);
    result.sha1 = Sha1::Of(bytes);
    // The sum starts as uint32_t, so each byte is added in 32 bits and wraps modulo 2^32; 64 KiB
    // of 0xFF sums to 0x00FF0000.
    result.sum = std::accumulate(bytes.begin(), bytes.end(), std::uint32_t{0});
    if (withLowNibbles) {
        // Each byte is masked to its low four bits in a copy, e.g. 0xA7 becomes 0x07, and only
        // that copy is hashed; the dump is unchanged.
        std::vector<std::uint8_t> nibbles(bytes.size());
        std::transform(bytes.begin(), bytes.end(), nibbles.begin(),
                       [](std::uint8_t byte) { return static_cast<std::uint8_t>(byte & 0x0F); });
        result.lowNibbles = LowNibbles{Crc32::Of(nibbles), Sha1::Of(nibbles)};
    }
    return result;
}

std::string ImageChecksums::Line() const {
    std::string line =
        "size " + Size(size) + "  CRC-32 " + Hex32(crc32) + "  SHA-1 " + Hex(sha1) + "  sum " + Hex32(sum);
    if (lowNibbles) {
        line +=
            "  low-nibble CRC-32 " + Hex32(lowNibbles->crc32) + "  low-nibble SHA-1 " + Hex(lowNibbles->sha1);
    }
    return line;
}

std::string ImageChecksums::Text() const {
    char hexSize[16];
    // Size gets at least four hex digits, e.g. 2048 gives 0800 and 65536 gives 10000.
    std::snprintf(hexSize, sizeof hexSize, "%04zX", size);
    return "Size: " + std::to_string(size) + " bytes (" + hexSize + ")\nCRC-32: " + Hex32(crc32) +
           "\nSHA-1: " + Hex(sha1) + "\nSum: " + Hex32(sum) +
           (lowNibbles ? "\nLow-nibble CRC-32: " + Hex32(lowNibbles->crc32) +
                             "\nLow-nibble SHA-1: " + Hex(lowNibbles->sha1)
                       : std::string());
}

} // namespace fenro
