#include "ProgrammerRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fenro::test {
namespace {

// The read-back after a burn judges what the chip keeps: a K556RT4 keeps four bits, so an image with
// higher bits set verifies (with one note) where the plain compare fails.
TEST(Verify, K556RT4IsJudgedInTheLowFourBitsOfBothSides) {
    struct Case {
        const char* name;
        int row;
        void (OperationEngine::*start)();
        bool lowBitDiffers; // the device differs from the buffer in a low bit at 0x05
        std::vector<std::string> texts;
    };
    const std::string note =
        "the image has bits above the low four at 3 addresses; a K556RT4 keeps only the low four";
    const std::string match = "Compare process complete! \n ROM content match Buffer.";
    const Case cases[] = {
        {"verify, K556RT4", 0, &OperationEngine::StartVerify, false, {note, match}},
        {"verify, K556RT4, a low bit differs",
         0,
         &OperationEngine::StartVerify,
         true,
         {note, "Compare failed at address 0005: Buffer = 03 ROM = 07"}},
        {"compare, K556RT4, as the Device menu compares",
         0,
         &OperationEngine::StartCompare,
         false,
         {"Compare failed at address 0002: Buffer = F1 ROM = 01"}},
        {"verify, K556RT5, all eight bits",
         1,
         &OperationEngine::StartVerify,
         false,
         {"Compare failed at address 0002: Buffer = F1 ROM = 01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = std::make_unique<ProgrammerRig>();
        rig->ui.romTypeIndex = c.row;
        for (std::uint16_t a = 0; a < 512; ++a) {
            rig->buffer[a] = static_cast<std::uint8_t>(a % 7);
        }
        rig->buffer[0x02] = 0xF1;
        rig->buffer[0x05] = 0x33;
        rig->buffer[0xFF] = 0x80 | (0xFF % 7);
        rig->buffer[0x100] = 0xF0; // beyond a K556RT4: not counted
        for (std::uint16_t a = 0; a < 512; ++a) {
            rig->board.device[a] = rig->buffer[a] & 0x0F; // what a K556RT4 burn leaves
        }
        if (c.lowBitDiffers) {
            rig->board.device[0x05] = 0x07;
        }
        rig->Connect();
        (rig->engine.*c.start)();
        ASSERT_GT(rig->RunToIdle(), 0);
        std::vector<std::string> texts;
        for (const auto& m : rig->ui.messages) {
            texts.push_back(m.text);
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(rig->engine.LastOutcome(), c.texts.back() == match ? Outcome::Success : Outcome::Mismatch);
    }
}

} // namespace
} // namespace fenro::test
