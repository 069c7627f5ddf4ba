/*
 * Tests the table behind the Windows hex view: an address column and eight byte columns, with one
 * row per eight bytes and cell texts in upper-case hex. Show copies the bytes it is given and
 * replaces every earlier row. Clear, or Show of an empty buffer, leaves no rows, and any cell
 * outside the table reads as empty.
 */
#include "win32app/HexViewRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fenro {
namespace {

// Byte i is i*7+3 cut to eight bits, so neighbouring cells differ and byte 0 is 0x03, as the later
// tests rely on.
std::vector<std::uint8_t> Counting(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

TEST(HexViewRowsTest, ColumnsAreTheAddressAndEightBytes) {
    const std::vector<std::string> headers{"Address", "00", "01", "02", "03", "04", "05", "06", "07"};
    for (int column = 0; column < HexViewRows::kColumns; ++column) {
        EXPECT_EQ(HexViewRows::Header(column), headers[static_cast<std::size_t>(column)]);
    }
    // A fifth and a tenth of the client width, the remainders dropped.
    EXPECT_EQ(HexViewRows::Width(0, 684), 136);
    EXPECT_EQ(HexViewRows::Width(1, 684), 68);
    EXPECT_EQ(HexViewRows::Width(8, 9), 0);
}

TEST(HexViewRowsTest, RowsHoldEightBytesEachAndTheLastRowMayBeShort) {
    struct Case {
        std::size_t count;
        int rows;
        const char* lastAddress;
        int lastFilled; // cells of the last row that hold a byte
    };
    // The row count is count/8 rounded up, and the last row's address is (rows-1)*8 in four hex
    // digits. For example, 300 bytes give 38 rows, the last at 37*8 = 296 = 0x0128, holding
    // 300-296 = 4 bytes.
    for (const Case& c :
         {Case{1, 1, "0000", 1}, Case{8, 1, "0000", 8}, Case{9, 2, "0008", 1}, Case{256, 32, "00F8", 8},
          Case{8192, 1024, "1FF8", 8}, Case{65536, 8192, "FFF8", 8}, Case{300, 38, "0128", 4}}) {
        SCOPED_TRACE(c.count);
        const std::vector<std::uint8_t> bytes = Counting(c.count);
        HexViewRows rows;
        rows.Show(bytes);
        ASSERT_EQ(rows.Rows(), c.rows);
        const int last = c.rows - 1;
        EXPECT_EQ(rows.Cell(last, 0), c.lastAddress);
        for (int column = 1; column <= HexViewRows::kBytesPerRow; ++column) {
            const std::size_t at = static_cast<std::size_t>(last) * 8 + static_cast<std::size_t>(column - 1);
            // Empty for the unfilled cells of a short last row, otherwise the byte in two
            // upper-case digits.
            char want[3] = {};
            if (column <= c.lastFilled) {
                std::snprintf(want, sizeof want, "%02X", bytes[at]);
            }
            EXPECT_EQ(rows.Cell(last, column), want) << "column " << column;
        }
    }
}

TEST(HexViewRowsTest, TextIsUpperCaseHexWithFourDigitAddresses) {
    std::vector<std::uint8_t> bytes(0xB0, 0x00);
    bytes[0] = 0x0A;
    bytes[0xA8 + 3] = 0xAB;
    HexViewRows rows;
    rows.Show(bytes);
    EXPECT_EQ(rows.Cell(0, 0), "0000");
    EXPECT_EQ(rows.Cell(0, 1), "0A");
    EXPECT_EQ(rows.Cell(0xA8 / 8, 0), "00A8");
    EXPECT_EQ(rows.Cell(0xA8 / 8, 4), "AB");
}

TEST(HexViewRowsTest, ShowsWhatItWasGivenUntilShownOrEmptiedAgain) {
    std::vector<std::uint8_t> bytes = Counting(8192);
    HexViewRows rows;
    rows.Show(bytes);
    bytes[0] = 0xEE; // the buffer changes underneath: the view does not follow
    EXPECT_EQ(rows.Cell(0, 1), "03");

    rows.Show(Counting(300)); // nothing of the earlier rows is left
    EXPECT_EQ(rows.Rows(), 38);
    // Row 38 is one past the last of the 38 rows, so it reads empty.
    EXPECT_EQ(rows.Cell(38, 0), "");

    rows.Show({});
    EXPECT_EQ(rows.Rows(), 0);
    rows.Show(bytes);
    // Clear after a full Show leaves no rows either.
    rows.Clear();
    EXPECT_EQ(rows.Rows(), 0);
    EXPECT_EQ(rows.Cell(0, 0), "");
}

TEST(HexViewRowsTest, CellsOutsideTheTableAreEmpty) {
    HexViewRows rows;
    rows.Show(Counting(16));
    for (const auto& [row, column] : {std::pair{-1, 0}, std::pair{2, 0}, std::pair{0, -1}, std::pair{0, 9}}) {
        EXPECT_EQ(rows.Cell(row, column), "") << row << "," << column;
    }
}

} // namespace
} // namespace fenro
