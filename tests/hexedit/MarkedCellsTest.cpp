// The marked differences of the hex view and where F6 / Shift+F6 take the current cell.
#include "hexedit/MarkedCells.h"

#include "ui/DifferenceTable.h"

#include <gtest/gtest.h>

#include <optional>

namespace fenro {
namespace {

using Place = MarkedCells::Place;

TEST(MarkedCells, StepsForwardAndBackAroundTheEndFromBytesAndBetweenThem) {
    MarkedCells marks;
    marks.Mark({0x0011, 0x0003, 0x00F8, 0x0011}); // any order, twice
    EXPECT_EQ(marks.Addresses(), (std::vector<std::uint16_t>{0x0003, 0x0011, 0x00F8}));
    EXPECT_TRUE(marks.IsMarked(0x0011));
    EXPECT_FALSE(marks.IsMarked(0x0010));
    EXPECT_FALSE(marks.IsMarked(0x10011)); // past 16 bits: not 0x0011

    const struct {
        std::optional<Place> from;
        bool forward;
        std::uint16_t expected;
    } cases[] = {
        {std::nullopt, true, 0x0003},  // no current cell: the first
        {std::nullopt, false, 0x00F8}, // or the last
        {Place::On(0x0003), true, 0x0011},
        {Place::On(0x0004), true, 0x0011},
        {Place::On(0x00F8), true, 0x0003},  // around the end
        {Place::On(0x0003), false, 0x00F8}, // around the start
        {Place::On(0x0011), false, 0x0003},
        {Place::Before(0x0010), true, 0x0011},  // an address cell: before its row's first byte
        {Place::Before(0x0011), true, 0x0011},  // a mark at the row's first byte is next, not skipped
        {Place::Before(0x0011), false, 0x0003}, // and not its own previous
        {Place::Before(0x0018), false, 0x0011}, // a text cell: after its row's last byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(marks.Step(c.from, c.forward, 256), c.expected)
            << (c.forward ? "forward" : "back") << " case " << (&c - cases);
    }
}

TEST(MarkedCells, GoesOnlyToCellsTheViewShowsAndToNoneWhenNothingIsMarked) {
    MarkedCells marks;
    EXPECT_EQ(marks.Step(Place::On(0), true, 256), std::nullopt);
    DifferenceTable table;
    table.rows = {{0x0100, {}, ""}, {0x0002, {}, ""}, {0x1000, {}, ""}};
    marks.Mark(table);
    // A 256-byte view under a list of the whole device: 0x0100 and 0x1000 have no cell.
    EXPECT_EQ(marks.Step(Place::On(0x0002), true, 256), 0x0002);
    EXPECT_EQ(marks.Step(Place::On(0x0002), false, 256), 0x0002);
    EXPECT_EQ(marks.Step(Place::On(0x0002), true, 0x0101), 0x0100);
    EXPECT_EQ(marks.Step(std::nullopt, false, 0x0101), 0x0100);
    EXPECT_EQ(marks.Step(std::nullopt, true, 2), std::nullopt); // no mark among the shown bytes
    marks.Clear();
    EXPECT_FALSE(marks.IsMarked(0x0002));
    EXPECT_EQ(marks.Step(std::nullopt, true, 65536), std::nullopt);
}

} // namespace
} // namespace fenro
