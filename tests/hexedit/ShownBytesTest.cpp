// The hex view's shown bytes: changed marks, the text column and the tooltip.
#include "hexedit/ShownBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace fenro {
namespace {

TEST(ShownBytes, EditsAreMarkedAgainstWhatWasGivenUntilShownAgain) {
    ShownBytes shown;
    const std::vector<std::uint8_t> given{0x41, 0x00, 0x7F, 0x20, 0x7E, 0x42, 0x43, 0x44, 0x45};
    shown.Show(given);
    EXPECT_EQ(shown.Rows(), 2u);
    const std::uint8_t edit[] = {0x00, 0x01, 0x99, 0x99};
    shown.Set(1, std::span(edit).first(2)); // 00 over 00: the same byte, not changed
    EXPECT_FALSE(shown.IsChanged(1));
    EXPECT_TRUE(shown.IsChanged(2));
    shown.Set(7, edit); // past the shown bytes: left out
    EXPECT_EQ(shown.Count(), 9u);
    EXPECT_TRUE(shown.IsChanged(8));
    EXPECT_FALSE(shown.IsChanged(9));
    EXPECT_EQ(shown.RowText(0), "A.. ~BC.");
    EXPECT_EQ(shown.RowText(1), ".");
    shown.Show(given);
    EXPECT_FALSE(shown.IsChanged(2));
    shown.Clear();
    EXPECT_EQ(shown.Rows(), 0u);
}

// The row's text cell edited: what differs and is printable replaces its byte; a '.' left standing keeps
// the unprintable byte under it; a short last row takes no more than its bytes.
TEST(ShownBytes, TextTypedOverARowChangesOnlyTheCharactersThatDiffer) {
    ShownBytes shown;
    shown.Show(std::vector<std::uint8_t>{0x41, 0x00, 0x7F, 0x20, 0x7E, 0x2E, 0x43, 0x44, 0x45, 0x01});
    ASSERT_EQ(shown.RowText(0), "A.. ~.CD");
    struct Case {
        std::size_t row;
        const char* typed;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {0, "A.. ~.CD", {0x41, 0x00, 0x7F, 0x20, 0x7E, 0x2E, 0x43, 0x44}}, // nothing changed
        {0, "Z..!~.CD", {0x5A, 0x00, 0x7F, 0x21, 0x7E, 0x2E, 0x43, 0x44}},
        {0, "A0.", {0x41, 0x30, 0x7F, 0x20, 0x7E, 0x2E, 0x43, 0x44}},          // short: the rest stays
        {0, "A\x7F\t ~.CD", {0x41, 0x00, 0x7F, 0x20, 0x7E, 0x2E, 0x43, 0x44}}, // not printable: refused
        {1, "xyz", {0x78, 0x79}},                                              // the last row: two bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown.TypedOver(c.row, c.typed), c.bytes) << c.typed;
    }
}

TEST(ShownBytes, ToolTipGivesAddressHexDecimalBitsAndCharacter) {
    EXPECT_EQ(ShownBytes::ToolTip(0x1F3, 0x5A), "0x01F3: 5A = 90 = 0101 1010 'Z'");
    EXPECT_EQ(ShownBytes::ToolTip(0xFFFF, 0x80), "0xFFFF: 80 = 128 = 1000 0000");
}

} // namespace
} // namespace fenro
