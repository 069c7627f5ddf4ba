// The virtual board keeps its own table of device types and command bytes, written apart from the
// program's. These tests hold the two side by side: a wrong byte on either side shows up here instead of
// passing every end-to-end test because the board copied it.
#include "FirmwareTable.h"
#include "RequestFramer.h"

#include "programmer/BoardProtocol.h"
#include "programmer/RomTypeTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace fenro {
namespace {

using boardsim::CellKind;
using boardsim::DeviceType;
using boardsim::FirmwareTable;
using Bytes = std::vector<std::uint8_t>;

TEST(BoardSimTableCrossCheck, DeviceRowsAgreeWithTheProgramsRomTypes) {
    ASSERT_EQ(FirmwareTable::kRowCount, RomTypeTable::kRowCount);
    for (int i = 0; i < RomTypeTable::kRowCount; ++i) {
        SCOPED_TRACE(i);
        const RomType& program = RomTypeTable::Row(i);
        const DeviceType& board = FirmwareTable::Row(i);
        EXPECT_EQ(board.name, program.name);
        EXPECT_EQ(board.size, program.size);
        EXPECT_EQ(board.blankValue, program.blankValue);
        EXPECT_EQ(board.readCommand, BoardProtocol::READ_BYTE(i));
        EXPECT_EQ(board.burnCommand, BoardProtocol::BURN_BYTE(i));
        EXPECT_EQ(board.eraseCommand, BoardProtocol::ERASE_CHIP(i));
        // The board's cell physics must match what the program judges: four bits set by fuses, bits that
        // only clear (fuses or UV EPROM cells), and whole bytes rewritten on a chip that can be erased.
        const fenro::CellKind cells = program.cells;
        EXPECT_EQ(board.cells == CellKind::SetLowNibble,
                  cells == fenro::CellKind::FuseSetsBits && RomTypeTable::IsFourBitWide(program));
        EXPECT_EQ(board.cells == CellKind::ClearOnly,
                  cells == fenro::CellKind::FuseClearsBits || cells == fenro::CellKind::Eprom);
        EXPECT_EQ(board.cells == CellKind::Any, cells == fenro::CellKind::Eeprom);
        EXPECT_EQ(board.cells == CellKind::Any, RomTypeTable::IsErasable(program));
    }
}

TEST(BoardSimTableCrossCheck, OneByteCommandsAndAcknowledgeAgree) {
    EXPECT_EQ(FirmwareTable::FENRO_RESTART, BoardProtocol::FENRO_RESTART);
    EXPECT_EQ(FirmwareTable::RUN_ADDRESS, BoardProtocol::RUN_ADDRESS);
    EXPECT_EQ(FirmwareTable::BOARD_ACK, BoardProtocol::BOARD_ACK);
}

// Every request the program builds, sent back to back, comes out of the board's framer whole and in
// order: a length on either side that differs would shift every request after it. Addresses and data
// are chosen to look like command bytes, which inside a request are plain data.
TEST(BoardSimTableCrossCheck, BoardCutsTheProgramsRequestsWhole) {
    std::vector<Bytes> sent{{BoardProtocol::FENRO_RESTART}};
    for (int row = 0; row < RomTypeTable::kRowCount; ++row) {
        const auto read = BoardProtocol::ReadRequest(BoardProtocol::READ_BYTE(row), 0x3A60);
        const auto burn = BoardProtocol::BurnRequest(BoardProtocol::BURN_BYTE(row), 0x6B31, 0x61);
        sent.emplace_back(read.begin(), read.end());
        sent.emplace_back(burn.begin(), burn.end());
        if (const auto erase = BoardProtocol::ERASE_CHIP(row)) {
            sent.push_back({*erase});
        }
    }
    sent.push_back({BoardProtocol::RUN_ADDRESS});

    boardsim::RequestFramer framer;
    std::vector<Bytes> received;
    for (const Bytes& request : sent) {
        for (const std::uint8_t byte : request) {
            if (auto whole = framer.Push(byte)) {
                received.push_back(std::move(*whole));
            }
        }
    }
    EXPECT_EQ(received, sent);
}

} // namespace
} // namespace fenro
