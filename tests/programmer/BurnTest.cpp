/*
 * Tests of the burn operation run by the engine. It asks a Yes/No question first and then
 * connects. It then sends one four-byte write per address: the row's command byte, the address low
 * byte, the address high byte and the data byte. After each write it waits across ticks for the
 * board's answer. The tests check the bytes sent, the tick count, the answer window per row, the
 * stop at a refused address and the periodic status text. They also check that a burn leaves the
 * buffer unchanged.
 */
#include "ProgrammerRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace fenro::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using BufferCopy = std::array<std::uint8_t, ImageBuffer::kSize>;

// Copies the whole buffer, ImageBuffer::kSize bytes, into a heap array so it can be compared after
// the burn.
std::unique_ptr<BufferCopy> CopyOf(const ImageBuffer& buffer) {
    auto copy = std::make_unique<BufferCopy>();
    std::copy(buffer.Bytes().begin(), buffer.Bytes().end(), copy->begin());
    return copy;
}

// True when every buffer byte still equals the copy taken before.
bool Unchanged(const ImageBuffer& buffer, const BufferCopy& before) {
    return std::equal(buffer.Bytes().begin(), buffer.Bytes().end(), before.begin());
}

TEST(Burn, AnythingButYesSendsNothing) {
    // Both No and Cancel end the burn before anything is opened, with Cancelled as the outcome.
    for (const int answer : {IDNO, IDCANCEL}) {
        SCOPED_TRACE(answer);
        auto rig = std::make_unique<ProgrammerRig>();
        rig->ui.messageAnswers = {answer};
        rig->engine.StartBurn();
        ASSERT_EQ(rig->ui.messages.size(), 1u);
        EXPECT_EQ(rig->ui.messages[0].text, "Do you want burn ROM device with current buffer content?");
        EXPECT_EQ(rig->ui.messages[0].caption, "Sure?");
        EXPECT_EQ(rig->ui.messages[0].type, 36u);
        EXPECT_TRUE(rig->board.opened.empty());
        EXPECT_TRUE(rig->board.writes.empty());
        EXPECT_FALSE(rig->engine.IsRunning());
        EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Cancelled);
        EXPECT_EQ(rig->ui.events.size(), 1u); // the question only: no status, no progress
    }
}

TEST(Burn, QuestionComesBeforeTheConnection) {
    auto rig = std::make_unique<ProgrammerRig>();
    rig->ui.messageAnswers = {IDYES};
    rig->engine.StartBurn();
    ASSERT_GE(rig->ui.events.size(), 2u);
    // rfind at position 0 checks that the first event starts with the question's message prefix.
    EXPECT_EQ(rig->ui.events[0].rfind("message:Sure?|", 0), 0u);
    EXPECT_EQ(rig->ui.events[1], "status:Try connect board...");
    ASSERT_GE(rig->board.writes.size(), 1u);
    EXPECT_EQ(rig->board.writes[0], (Bytes{0x60}));
}

TEST(Burn, K556RT4SendsEveryBufferByteWhole) {
    auto rig = std::make_unique<ProgrammerRig>();
    for (unsigned i = 0; i < 256; ++i) {
        // Values from 0x10 up are still sent whole, so the burn does not cut the K556RT4 data down
        // to four bits.
        rig->buffer[static_cast<std::uint16_t>(i)] =
            static_cast<std::uint8_t>(i); // 0x10.. are above four bits
    }
    const auto before = CopyOf(rig->buffer);
    rig->Connect();
    rig->ui.messageAnswers = {IDYES};
    rig->engine.StartBurn();
    EXPECT_EQ(rig->ui.status, "ROM write, DO NOT POWER OFF!");
    EXPECT_EQ(rig->context.command, 0x6A);
    // Two ticks per address for 256 addresses gives 512, plus one more tick in which the last
    // answer is seen and the run ends.
    ASSERT_EQ(rig->RunToIdle(), 512 + 1); // and the tick that proves the last answer

    ASSERT_EQ(rig->board.writes.size(), 256u);
    for (unsigned i = 0; i < 256; ++i) {
        const auto b = static_cast<std::uint8_t>(i);
        // Address i is sent low byte first; for example, i = 0x2A gives the write 6A 2A 00 2A.
        EXPECT_EQ(rig->board.writes[i], (Bytes{0x6A, b, 0x00, b})) << i;
    }
    ASSERT_EQ(rig->ui.messages.size(), 2u);
    EXPECT_EQ(rig->ui.messages[1].text, "Burn process complete!");
    EXPECT_EQ(rig->ui.messages[1].caption, "BURN");
    EXPECT_EQ(rig->ui.messages[1].type, 64u);
    EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Success);
    EXPECT_TRUE(Unchanged(rig->buffer, *before));
    EXPECT_EQ(rig->ui.showCount, 0);
    EXPECT_EQ(rig->ui.clearCount, 0);
}

TEST(Burn, AnswerWindowByRow) {
    struct Case {
        int row;
        std::uint8_t command;
        std::uint32_t window;
    };
    // Rows 0 and 1 wait 10100 ticks for each answer and the others 500; each row has its own
    // command byte.
    const Case cases[] = {{0, 0x6A, 10100}, {1, 0x6C, 10100}, {2, 0x71, 500},
                          {3, 0x75, 500},   {4, 0x31, 500},   {5, 0x38, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        auto rig = std::make_unique<ProgrammerRig>();
        rig->ui.romTypeIndex = c.row;
        rig->board.silent = true;
        rig->buffer.Fill(0x3C);
        const auto before = CopyOf(rig->buffer);
        rig->Connect();
        rig->ui.messageAnswers = {IDYES};
        rig->engine.StartBurn();
        // The first tick sends address 0 and arms the window. With the board silent, window - 1
        // more ticks keep the run going, and the next tick ends it with the time-out.
        rig->engine.Tick();
        ASSERT_EQ(rig->board.writes.size(), 1u);
        EXPECT_EQ(rig->board.writes[0], (Bytes{c.command, 0x00, 0x00, 0x3C}));
        EXPECT_EQ(rig->context.timeoutTicks, c.window);
        for (std::uint32_t tick = 1; tick < c.window; ++tick) {
            rig->engine.Tick();
        }
        ASSERT_TRUE(rig->engine.IsRunning());
        rig->engine.Tick();
        EXPECT_FALSE(rig->engine.IsRunning());
        EXPECT_EQ(rig->ui.LastMessage()->text, "Operation terminated!!!");
        EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Timeout);
        EXPECT_TRUE(Unchanged(rig->buffer, *before));
    }
}

TEST(Burn, RefusedByteEndsTheBurnAtItsAddress) {
    struct Case {
        int row;
        std::uint16_t refusedAt;
        const char* text;
    };
    const Case cases[] = {
        {0, 0x0000, "Burn failed at address = 0000"},
        {4, 0x07FF, "Burn failed at address = 07FF"},
        {5, 0x1A2B, "Burn failed at address = 1A2B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto rig = std::make_unique<ProgrammerRig>();
        rig->ui.romTypeIndex = c.row;
        rig->board.refuseBurnAt = c.refusedAt;
        for (unsigned i = 0; i < 0x10000; ++i) {
            rig->buffer[static_cast<std::uint16_t>(i)] = static_cast<std::uint8_t>(i * 3);
        }
        const auto before = CopyOf(rig->buffer);
        rig->Connect();
        rig->ui.messageAnswers = {IDYES};
        rig->engine.StartBurn();
        ASSERT_GT(rig->RunToIdle(), 0);
        // Addresses 0 through refusedAt are each written once, giving refusedAt + 1 writes. The
        // run ends at the refusal with the bar set back to 0.
        EXPECT_EQ(rig->board.writes.size(), c.refusedAt + 1u); // nothing is sent above the refused address
        const FakeWindow::Message* last = rig->ui.LastMessage();
        EXPECT_EQ(last->text, c.text);
        EXPECT_EQ(last->caption, "BURN");
        EXPECT_EQ(last->type, 16u);
        EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Mismatch);
        EXPECT_EQ(rig->ui.events.back(), "pos:0");
        EXPECT_TRUE(Unchanged(rig->buffer, *before));
    }
}

TEST(Burn, AT28C64ShowsItsStatus512Times) {
    auto rig = std::make_unique<ProgrammerRig>();
    rig->ui.romTypeIndex = 5;
    rig->buffer.Fill(0xFF); // bytes equal to the blank value are sent as well
    rig->buffer[0x1FFF] = 0x00;
    rig->Connect();
    rig->ui.messageAnswers = {IDYES};
    rig->engine.StartBurn();
    // 8192 addresses at two ticks each, plus the final tick.
    ASSERT_EQ(rig->RunToIdle(), 2 * 8192 + 1);
    const auto status = rig->StatusTextsStartingWith("ROM burn at: 0x");
    // The status text is set once every 16 addresses: 8192 / 16 = 512 times, from 0x0000 to
    // 0x1FF0.
    ASSERT_EQ(status.size(), 512u);
    EXPECT_EQ(status.front(), "ROM burn at: 0x0000");
    EXPECT_EQ(status[1], "ROM burn at: 0x0010");
    EXPECT_EQ(status.back(), "ROM burn at: 0x1FF0");
    EXPECT_EQ(rig->board.writes.size(), 8192u);
    // The last write is for address 0x1FFF, sent as FF 1F, and carries the 0x00 placed there.
    EXPECT_EQ(rig->board.writes.back(), (Bytes{0x38, 0xFF, 0x1F, 0x00}));
    EXPECT_EQ(rig->board.device[0x1FFF], 0x00);
    EXPECT_EQ(rig->ui.LastMessage()->text, "Burn process complete!");
    // The bar's largest position is the last address index, 8191.
    EXPECT_EQ(*std::max_element(rig->ui.progressPositions.begin(), rig->ui.progressPositions.end()), 8191);
}

} // namespace
} // namespace fenro::test
