/*
 * Divides an image between two chips and joins two chip images back into one. Merge undoes Split
 * for either SplitKind, and MergedSize gives the length of Merge's result.
 */
#include "editing/ImageSplit.h"

#include <algorithm>

namespace fenro {

ImageSplit::Parts ImageSplit::Split(SplitKind kind, std::span<const std::uint8_t> image) {
    Parts parts;
    if (kind == SplitKind::Nibbles) {
        parts.first.reserve(image.size());
        parts.second.reserve(image.size());
        for (const std::uint8_t byte : image) {
            // Byte 0xA7 gives 0x07 to the first part and 0x0A to the second, so both parts keep
            // the image's length.
            parts.first.push_back(static_cast<std::uint8_t>(byte & 0x0F));
            parts.second.push_back(static_cast<std::uint8_t>(byte >> 4));
        }
        return parts;
    }
    // Five bytes: indexes 0, 2 and 4 go to the first part (3 reserved) and 1 and 3 to the second
    // (2 reserved).
    parts.first.reserve((image.size() + 1) / 2);
    parts.second.reserve(image.size() / 2);
    for (std::size_t i = 0; i < image.size(); ++i) {
        (i % 2 == 0 ? parts.first : parts.second).push_back(image[i]);
    }
    return parts;
}

std::vector<std::uint8_t> ImageSplit::Merge(SplitKind kind, std::span<const std::uint8_t> first,
                                            std::span<const std::uint8_t> second) {
    // Parts of unequal length are cut to the shorter one, and the extra bytes of the longer part
    // are left out.
    const std::size_t size = std::min(first.size(), second.size());
    std::vector<std::uint8_t> image;
    image.reserve(MergedSize(kind, size));
    for (std::size_t i = 0; i < size; ++i) {
        if (kind == SplitKind::Nibbles) {
            // Masking both sides keeps only four bits from each part: 0x07 and 0x0A give 0xA7
            // again.
            image.push_back(static_cast<std::uint8_t>((first[i] & 0x0F) | ((second[i] & 0x0F) << 4)));
        } else {
            image.push_back(first[i]);
            image.push_back(second[i]);
        }
    }
    return image;
}

} // namespace fenro
