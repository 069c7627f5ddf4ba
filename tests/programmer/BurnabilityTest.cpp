#include "programmer/Burnability.h"
#include "programmer/DifferenceList.h"
#include "programmer/UnstableReads.h"

#include <gtest/gtest.h>

#include <vector>

namespace fenro {
namespace {

using Verdict = Burnability::Verdict;

struct Case {
    int row;
    std::uint8_t device;
    std::uint8_t wanted;
    Verdict verdict;
};

// Every type, with bits that stay, bits that go away from the blank value and bits that would have to
// come back to it.
TEST(Burnability, EveryTypeAndBitPattern) {
    const std::vector<Case> cases{
        // K556RT4: blank 0x00, fuses only go from 0 to 1, judged on the low four bits.
        {0, 0x00, 0x0F, Verdict::Burnable},
        {0, 0x05, 0x07, Verdict::Burnable},
        {0, 0x05, 0x05, Verdict::Burnable},
        {0, 0x05, 0x04, Verdict::CannotBeChanged},
        {0, 0x0F, 0x00, Verdict::CannotBeChanged},
        {0, 0xF0, 0x00, Verdict::Burnable}, // the upper lines carry nothing
        {0, 0x01, 0xF0, Verdict::CannotBeChanged},
        // K556RT5, i2716, i2764: blank 0xFF, bits only go from 1 to 0.
        {1, 0xFF, 0x00, Verdict::Burnable},
        {1, 0xF0, 0xF0, Verdict::Burnable},
        {1, 0xF0, 0xF8, Verdict::CannotBeChanged},
        {2, 0xFF, 0x5A, Verdict::Burnable},
        {2, 0x5A, 0x52, Verdict::Burnable},
        {2, 0x5A, 0x5B, Verdict::NeedsErase},
        {2, 0x00, 0xFF, Verdict::NeedsErase},
        {3, 0xFF, 0xA5, Verdict::Burnable},
        {3, 0x7F, 0x80, Verdict::NeedsErase},
        // AT28C16, AT28C64: any byte over any byte.
        {4, 0x00, 0xFF, Verdict::Burnable},
        {4, 0x5A, 0xA5, Verdict::Burnable},
        {5, 0x00, 0xFF, Verdict::Burnable},
        {5, 0x12, 0xED, Verdict::Burnable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "row " << c.row << " device " << int{c.device} << " wanted " << int{c.wanted});
        const RomType& row = RomTypeTable::Row(c.row);
        EXPECT_EQ(Burnability::Judge(row, c.device, c.wanted), c.verdict);
        EXPECT_EQ(Burnability::CanBurn(row, c.device, c.wanted), c.verdict == Verdict::Burnable);
    }
    // Exhaustive for one byte pair per rule: a blank device takes everything on every type.
    for (const RomType& row : RomTypeTable::kRows) {
        for (unsigned wanted = 0; wanted < 256; ++wanted) {
            EXPECT_TRUE(Burnability::CanBurn(row, row.blankValue, static_cast<std::uint8_t>(wanted)))
                << row.name << " " << wanted;
        }
    }
}

TEST(DifferenceList, ListsEveryDifferenceWithItsVerdict) {
    std::vector<std::uint8_t> buffer(2048, 0xFF);
    std::vector<std::uint8_t> device(2048, 0xFF);
    buffer[0x0010] = 0x5A; // over 0xFF: burnable
    buffer[0x01F3] = 0x5A;
    device[0x01F3] = 0xFF;
    buffer[0x07FF] = 0xFF; // over 0x00: needs erase
    device[0x07FF] = 0x00;
    const DifferenceList list = DifferenceList::Of(2, buffer, device);
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(list.Summary(), "3 of 2048 bytes differ: 2 burnable, 1 needs erase");
    EXPECT_EQ(DifferenceList::Line(list.Items()[1]), "0x01F3 buffer 5A device FF burnable");
    EXPECT_EQ(DifferenceList::Line(list.Items()[2]), "0x07FF buffer FF device 00 needs erase");
    ASSERT_EQ(list.Conflicts().Items().size(), 1u);
    EXPECT_EQ(list.Conflicts().Items()[0].address, 0x07FF);

    const DifferenceTable table = list.Table(list.Summary());
    EXPECT_EQ(table.columns, (std::array<std::string, 4>{"Address", "Buffer", "Device", "Burn"}));
    EXPECT_EQ(table.rows[2].cells, (std::array<std::string, 4>{"07FF", "FF", "00", "needs erase"}));
    EXPECT_EQ(table.Text(), "0x0010 buffer 5A device FF burnable\n0x01F3 buffer 5A device FF burnable\n"
                            "0x07FF buffer FF device 00 needs erase\n");

    EXPECT_EQ(DifferenceList::Of(2, buffer, buffer).Summary(), "The device matches the buffer.");
}

TEST(DifferenceList, K556RT4ComparesLowFourBitsOfBoth) {
    std::vector<std::uint8_t> buffer(256, 0x00);
    std::vector<std::uint8_t> device(256, 0x00);
    buffer[1] = 0x35; // upper bits in the buffer: the chip cannot keep them
    device[1] = 0xC5; // upper bits from floating lines
    buffer[2] = 0x03;
    device[2] = 0x01; // 0x01 -> 0x03: a fuse more
    buffer[3] = 0x00;
    device[3] = 0x08; // a blown fuse
    const DifferenceList list = DifferenceList::Of(0, buffer, device);
    ASSERT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(DifferenceList::Line(list.Items()[0]), "0x0002 buffer 03 device 01 burnable");
    EXPECT_EQ(DifferenceList::Line(list.Items()[1]), "0x0003 buffer 00 device 08 cannot be changed");
    EXPECT_EQ(list.Summary(), "2 of 256 bytes differ: 1 burnable, 1 cannot be changed");
}

TEST(UnstableReads, ListsAddressesWhereAnyReadDiffers) {
    std::vector<std::vector<std::uint8_t>> reads(3, std::vector<std::uint8_t>(512, 0xAA));
    reads[1][0x0100] = 0xAB;
    reads[2][0x01FF] = 0x2A;
    const UnstableReads unstable = UnstableReads::Of(1, reads);
    ASSERT_EQ(unstable.Items().size(), 2u);
    EXPECT_EQ(UnstableReads::Line(unstable.Items()[0]), "0x0100 reads AA AB AA changed 01");
    EXPECT_EQ(UnstableReads::Line(unstable.Items()[1]), "0x01FF reads AA AA 2A changed 80");
    EXPECT_EQ(unstable.Summary(), "Reads differ at 2 addresses: check the chip's seating and contacts.");
    const DifferenceTable table = unstable.Table();
    EXPECT_EQ(table.rows[1].cells, (std::array<std::string, 4>{"01FF", "AA", "2A", "80"}));

    // A K556RT4's floating upper lines are no instability.
    std::vector<std::vector<std::uint8_t>> rt4(2, std::vector<std::uint8_t>(256, 0x05));
    rt4[1][7] = 0xF5;
    EXPECT_TRUE(UnstableReads::Of(0, rt4).Empty());
}

} // namespace
} // namespace fenro
