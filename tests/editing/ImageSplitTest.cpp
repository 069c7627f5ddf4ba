/*
 * Checks that ImageSplit splits an image into two parts and merges them back, by nibbles and by
 * bytes, and that a nibble merge uses only the low four bits of each part.
 */
#include "editing/ImageSplit.h"

#include <gtest/gtest.h>

#include <vector>

namespace fenro {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ImageSplit, SplitsAndMergesByHand) {
    const Bytes image{0x12, 0x34, 0xAB, 0xF0};
    const auto nibbles = ImageSplit::Split(SplitKind::Nibbles, image);
    // 0x12 puts its low nibble 0x02 in the first part and its high nibble 0x01 in the second; the
    // byte split puts the even-indexed bytes first and the odd-indexed ones second.
    EXPECT_EQ(nibbles.first, (Bytes{0x02, 0x04, 0x0B, 0x00}));
    EXPECT_EQ(nibbles.second, (Bytes{0x01, 0x03, 0x0A, 0x0F}));
    const auto bytes = ImageSplit::Split(SplitKind::Bytes, image);
    EXPECT_EQ(bytes.first, (Bytes{0x12, 0xAB}));
    EXPECT_EQ(bytes.second, (Bytes{0x34, 0xF0}));

    EXPECT_EQ(ImageSplit::Merge(SplitKind::Nibbles, nibbles.first, nibbles.second), image);
    EXPECT_EQ(ImageSplit::Merge(SplitKind::Bytes, bytes.first, bytes.second), image);
    // A nibble part read from a chip may hold anything in its high bits.
    EXPECT_EQ(ImageSplit::Merge(SplitKind::Nibbles, Bytes{0xF2, 0x54}, Bytes{0xE1, 0x03}),
              (Bytes{0x12, 0x34}));
}

} // namespace
} // namespace fenro
