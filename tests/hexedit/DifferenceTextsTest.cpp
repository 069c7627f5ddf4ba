// The texts the Differences dialog shows, through the user's language.
#include "hexedit/DifferenceTexts.h"

#include "ui/DifferenceTable.h"

#include <gtest/gtest.h>

#include <map>

namespace fenro {
namespace {

TEST(DifferenceTexts, TranslatesEachDistinctTextOnceAndLeavesTheAddressesAsTheyAre) {
    DifferenceTable table;
    table.summary = "3 of 256 bytes differ: 2 burnable, 1 needs erase";
    table.columns = {"Address", "Buffer", "Device", "Burn"};
    // Each row holds its address, four cells and an empty string; cell 0 is the address text,
    // which comes back unbracketed and is never asked for.
    table.rows = {{0x10, {"0x0010", "5A", "FF", "burnable"}, ""},
                  {0x11, {"0x0011", "FF", "00", "needs erase"}, ""},
                  {0x12, {"0x0012", "5A", "FF", "burnable"}, ""}};
    std::map<std::string, int> asked;
    // The translator counts each text it is asked for and wraps it in angle brackets, so a
    // bracketed result shows the text went through it and the counts show how often each text was
    // asked for.
    const DifferenceTexts texts(table, [&](const std::string& text) {
        ++asked[text];
        return "<" + text + ">";
    });
    EXPECT_EQ(texts.Summary(), "<3 of 256 bytes differ: 2 burnable, 1 needs erase>");
    EXPECT_EQ(texts.Header(0), "<Address>");
    EXPECT_EQ(texts.Header(3), "<Burn>");
    ASSERT_EQ(texts.Rows(), 3u);
    EXPECT_EQ(texts.Cell(1, 0), "0x0011");
    EXPECT_EQ(texts.Cell(1, 3), "<needs erase>");
    EXPECT_EQ(texts.Cell(2, 1), "<5A>");
    // Row 3 lies past the three rows and column 4 past the four columns; both give an empty
    // string.
    EXPECT_EQ(texts.Cell(3, 0), ""); // past the rows
    EXPECT_EQ(texts.Cell(0, 4), "");
    EXPECT_EQ(asked["burnable"], 1);
    // "FF" stands in a Buffer cell and in a Device cell, yet it is asked for once.
    EXPECT_EQ(asked["FF"], 1); // a buffer cell and a device cell alike
    EXPECT_EQ(asked.count("0x0010"), 0u);
    // With difference rows present there is something to save; the matching table of the next test
    // has no rows and may not be saved.
    EXPECT_TRUE(texts.MaySave());
}

TEST(DifferenceTexts, AMatchHasOnlyItsSummaryAndNothingToSave) {
    DifferenceTable table;
    table.summary = "The device matches the buffer.";
    // An identity translator, so the summary comes back exactly as given.
    const DifferenceTexts texts(table, [](const std::string& text) { return text; });
    EXPECT_EQ(texts.Summary(), "The device matches the buffer.");
    EXPECT_EQ(texts.Rows(), 0u);
    EXPECT_FALSE(texts.MaySave());
}

} // namespace
} // namespace fenro
