#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace fenro {

// How an image is shared between two chips.
enum class SplitKind {
    Nibbles, // first part the low nibbles, second the high nibbles, each in the low four bits of a byte
    Bytes,   // first part the even bytes, second the odd bytes
};

// Splits an image into two parts and merges two parts into one image.
class ImageSplit {
public:
    struct Parts {
        std::vector<std::uint8_t> first;
        std::vector<std::uint8_t> second;
    };

    // Bytes: an odd count gives the first part one byte more.
    static Parts Split(SplitKind kind, std::span<const std::uint8_t> image);
    // The parts must be of one size. Nibbles: the high four bits of each part's bytes are ignored.
    static std::vector<std::uint8_t> Merge(SplitKind kind, std::span<const std::uint8_t> first,
                                           std::span<const std::uint8_t> second);
    // Size of the merged image of two parts of this size.
    static std::size_t MergedSize(SplitKind kind, std::size_t partSize) {
        return kind == SplitKind::Bytes ? 2 * partSize : partSize;
    }
};

} // namespace fenro
