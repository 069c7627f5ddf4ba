/*
 * Checks the ROM type table row by row, in selector order, against a fixed list: each row's id,
 * name, size, blank value, cell kind and answer waits, the protocol's read, burn and erase command
 * bytes for that index, and the derived predicates. Also checks request byte layout.
 */
#include "programmer/RomTypeTable.h"
#include "programmer/BoardProtocol.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

TEST(RomTypeTable, RowsInSelectorOrder) {
    struct Expected {
        const char* name;
        int size;
        int blank;
        int read, burn, erase; // erase -1: none
        CellKind cells;
        std::uint32_t burnTicks;
    };
    const Expected expected[] = {
        {"K556RT4", 256, 0x00, 0x6B, 0x6A, -1, CellKind::FuseSetsBits, 10100},
        {"K556RT5", 512, 0xFF, 0x6D, 0x6C, -1, CellKind::FuseClearsBits, 10100},
        {"i2716 (UV 24V)", 2048, 0xFF, 0x72, 0x71, -1, CellKind::Eprom, 500},
        {"i2764 (UV 12V)", 8192, 0xFF, 0x76, 0x75, -1, CellKind::Eprom, 500},
        {"AT28C16 (FL)", 2048, 0xFF, 0x32, 0x31, 0x33, CellKind::Eeprom, 500},
        {"AT28C64 (FL)", 8192, 0xFF, 0x39, 0x38, 0x3A, CellKind::Eeprom, 500},
    };
    ASSERT_EQ(RomTypeTable::kRowCount, 6);
    for (int i = 0; i < RomTypeTable::kRowCount; ++i) {
        SCOPED_TRACE(i);
        const RomType& row = RomTypeTable::Row(i);
        EXPECT_EQ(row.id, i);
        EXPECT_EQ(row.name, expected[i].name);
        EXPECT_EQ(row.size, expected[i].size);
        EXPECT_EQ(row.blankValue, expected[i].blank);
        EXPECT_EQ(BoardProtocol::READ_BYTE(i), expected[i].read);
        EXPECT_EQ(BoardProtocol::BURN_BYTE(i), expected[i].burn);
        const auto erase = BoardProtocol::ERASE_CHIP(i);
        // ERASE_CHIP gives an optional; an empty one is compared as -1, so rows 0 to 3 must have
        // no erase command.
        EXPECT_EQ(erase ? int{*erase} : -1, expected[i].erase);
        EXPECT_EQ(row.cells, expected[i].cells);
        EXPECT_EQ(row.answerTicks.read, 500u);
        EXPECT_EQ(row.answerTicks.burn, expected[i].burnTicks);
        // Only row 0, the K556RT4, masks data to the low four bits; every other row keeps all
        // eight.
        EXPECT_EQ(RomTypeTable::DataMask(row), i == 0 ? 0x0F : 0xFF);
        EXPECT_EQ(RomTypeTable::IsFourBitWide(row), i == 0);
        EXPECT_EQ(RomTypeTable::HasLongBurnWindow(row), i <= 1);
        EXPECT_EQ(RomTypeTable::IsErasable(row), i >= 4);
    }
    // The valid range is 0 to 5, so both neighbours of it must be rejected.
    EXPECT_FALSE(RomTypeTable::IsRow(-1));
    EXPECT_FALSE(RomTypeTable::IsRow(6));
}

TEST(BoardProtocol, RequestsSendAddressLowByteFirst) {
    // Address 0x0123 goes out as 0x23 then 0x01, after the command byte; a burn adds the data byte
    // last.
    EXPECT_EQ(BoardProtocol::ReadRequest(0x39, 0x0123), (std::array<std::uint8_t, 3>{0x39, 0x23, 0x01}));
    EXPECT_EQ(BoardProtocol::BurnRequest(0x31, 0x07FF, 0xA5),
              (std::array<std::uint8_t, 4>{0x31, 0xFF, 0x07, 0xA5}));
}

} // namespace
} // namespace fenro
