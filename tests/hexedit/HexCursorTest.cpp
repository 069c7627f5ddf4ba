// Where the current cell goes, what is selected, and how typed digits make bytes.
#include "hexedit/ByteSelection.h"
#include "hexedit/HexMoves.h"
#include "hexedit/HexTyping.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

using Move = HexMoves::Move;

TEST(HexMoves, StayWithinTheShownBytesAndKeepTheColumn) {
    const struct {
        std::size_t at;
        Move move;
        std::size_t count;
        std::size_t page;
        std::size_t target;
    } cases[] = {
        {0, Move::Left, 20, 1, 0},           {7, Move::Right, 20, 1, 8}, // column 07 goes on to the next row
        {19, Move::Right, 20, 1, 19},        {3, Move::Up, 20, 1, 3},
        {13, Move::Down, 20, 1, 13},         {11, Move::Down, 20, 1, 19},
        {5, Move::PageDown, 200, 10, 85},    {165, Move::PageDown, 200, 10, 197},
        {190, Move::PageDown, 195, 10, 194}, // the short last row has no column 6
        {85, Move::PageUp, 200, 10, 5},      {50, Move::PageUp, 200, 10, 2},
        {13, Move::RowStart, 20, 1, 8},      {17, Move::RowEnd, 20, 1, 19},
        {9, Move::Last, 20, 1, 19},          {999, Move::Left, 20, 1, 18},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HexMoves::Target(c.at, c.move, c.count, c.page), c.target)
            << "from " << c.at << " move " << static_cast<int>(c.move);
    }
}

TEST(ByteSelection, ClickMovesAndShiftExtendsFromTheAnchorEitherWay) {
    ByteSelection selection;
    selection.Reset(64);
    EXPECT_TRUE(selection.Contains(0));
    selection.MoveTo(10, false);
    selection.MoveTo(20, true);
    ASSERT_EQ(selection.Ranges().size(), 1u);
    EXPECT_EQ(selection.Ranges()[0].address, 10u);
    EXPECT_EQ(selection.Ranges()[0].count, 11u);
    EXPECT_EQ(selection.Current(), 20u);
    selection.MoveTo(4, true); // back past the anchor
    EXPECT_EQ(selection.Ranges()[0].address, 4u);
    EXPECT_EQ(selection.Ranges()[0].count, 7u);
    EXPECT_FALSE(selection.Contains(11));
    selection.MoveTo(30, false);
    EXPECT_EQ(selection.Ranges()[0].count, 1u);

    selection.SelectBytes(60, 10); // clipped to the shown bytes; the first is current
    EXPECT_EQ(selection.Current(), 60u);
    EXPECT_EQ(selection.Ranges()[0].count, 4u);
    selection.SelectAll();
    EXPECT_EQ(selection.Ranges()[0].count, 64u);

    selection.Reset(0); // nothing shown: nothing selected, moves change nothing
    selection.MoveTo(5, false);
    EXPECT_TRUE(selection.Ranges().empty());
    EXPECT_FALSE(selection.Contains(0));
}

TEST(ByteSelection, RangesTargetsAndRowBlocks) {
    const std::size_t addresses[] = {1, 2, 3, 3, 7, 9, 10};
    const auto ranges = ByteSelection::RangesOf(addresses);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].address, 1u);
    EXPECT_EQ(ranges[0].count, 3u); // a repeated address counts once
    EXPECT_EQ(ranges[2].address, 9u);
    EXPECT_EQ(ranges[2].count, 2u);
    const auto all = ByteSelection::Targets({}, 300);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].count, 300u);

    const struct {
        std::size_t first;
        std::size_t last;
        std::vector<std::pair<std::size_t, std::size_t>> blocks;
    } cases[] = {
        {2, 5, {{2, 5}}},
        {5, 2, {{2, 5}}},
        {0, 23, {{0, 23}}},                   // whole rows: one block
        {3, 20, {{3, 7}, {8, 15}, {16, 20}}}, // tail, whole rows, head
        {3, 12, {{3, 7}, {8, 12}}},           // no whole row between
        {8, 20, {{8, 15}, {16, 20}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::size_t, std::size_t>> blocks;
        for (const auto& block : ByteSelection::RowBlocks(c.first, c.last)) {
            blocks.emplace_back(block.first, block.last);
        }
        EXPECT_EQ(blocks, c.blocks) << c.first << ".." << c.last;
    }
}

TEST(HexTyping, TwoDigitsMakeAByteAndOtherKeysAreRefused) {
    HexTyping typing;
    EXPECT_EQ(typing.Type('g'), HexTyping::Result::Refused);
    EXPECT_EQ(typing.Type('a'), HexTyping::Result::Held);
    EXPECT_EQ(typing.Held(), 'A');
    EXPECT_EQ(typing.Type(' '), HexTyping::Result::Refused); // the held digit stays
    EXPECT_EQ(typing.Type('5'), HexTyping::Result::Byte);
    EXPECT_EQ(typing.Value(), 0xA5);
    EXPECT_FALSE(typing.Held());
    typing.Type('F');
    typing.Drop(); // the cell moved: the next digit starts a byte again
    EXPECT_EQ(typing.Type('0'), HexTyping::Result::Held);
    EXPECT_EQ(typing.Type('c'), HexTyping::Result::Byte);
    EXPECT_EQ(typing.Value(), 0x0C);
}

} // namespace
} // namespace fenro
