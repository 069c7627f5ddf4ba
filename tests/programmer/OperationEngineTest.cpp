/*
 * Tests OperationEngine through ProgrammerRig, whose fake board answers the engine's requests and
 * whose fake window records status texts, bar positions, message boxes and the shown view. Each
 * test starts an operation, which at first only posts the window's start events, then drives it
 * with Tick or RunToIdle and checks the requests the board got, the buffer, the window's events
 * and LastOutcome. The tests also read rig->context to see the engine's state, address and
 * sendNext between ticks. Connect comes before every start, and a burn needs an IDYES queued for
 * its "Sure?" box.
 */
#include "ProgrammerRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace fenro::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Formats value as four zero-padded upper-case hex digits, the form the status line and messages
// use; 0xF0 gives "00F0".
std::string Hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

// Row 0 is the default row; its range event shows 256 addresses.
TEST(OperationEngine, ReadOfK556RT4SendsEveryAddressAndShowsTheBuffer) {
    auto rig = std::make_unique<ProgrammerRig>();
    for (unsigned i = 0; i < 256; ++i) {
        rig->board.device[i] = static_cast<std::uint8_t>(0xA0 | (i & 0x0F)); // upper bits as the board sends
    }
    rig->board.device[0x10] = 0x5A; // data, not an acknowledge
    rig->buffer.Fill(0x77);
    rig->Connect();

    // The start only posts its events; nothing is sent and the outcome stays None until the first
    // tick.
    rig->engine.StartRead();
    EXPECT_EQ(rig->ui.events,
              (std::vector<std::string>{"range:0,256", "pos:0", "clear", "status:ROM read..."}));
    EXPECT_EQ(rig->engine.LastOutcome(), Outcome::None);
    // A send tick and an answer tick per byte, and one tick that proves the last answer came alone.
    ASSERT_EQ(rig->RunToIdle(), 513);

    ASSERT_EQ(rig->board.writes.size(), 256u);
    for (unsigned i = 0; i < 256; ++i) {
        // Each request is three bytes: 0x6B, the address, then 0x00. Here the address fits in one
        // byte, so the second byte equals i.
        EXPECT_EQ(rig->board.writes[i], (Bytes{0x6B, static_cast<std::uint8_t>(i), 0x00})) << i;
    }
    const auto bytes = rig->buffer.Bytes();
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 256, rig->board.device.begin()));
    EXPECT_TRUE(std::all_of(bytes.begin() + 256, bytes.end(), [](std::uint8_t b) { return b == 0x00; }));
    EXPECT_EQ(rig->ui.view, Bytes(rig->board.device.begin(), rig->board.device.begin() + 256));

    std::vector<std::string> expectedStatus;
    // Sixteen texts are expected, for 0x0000, 0x0010, up to 0x00F0.
    for (unsigned address = 0; address < 256; address += 16) {
        expectedStatus.push_back("ROM read at: 0x" + Hex4(address));
    }
    EXPECT_EQ(rig->StatusTextsStartingWith("ROM read at"), expectedStatus);

    // The bar counts the bytes done and drops to 0 at the end: it never shows full.
    std::vector<int> expectedPositions{0};
    // 257 positions in all: 0 from the start, 1 to 255 as bytes finish, then 0 at the end.
    for (int pos = 1; pos < 256; ++pos) {
        expectedPositions.push_back(pos);
    }
    expectedPositions.push_back(0);
    EXPECT_EQ(rig->ui.progressPositions, expectedPositions);
    ASSERT_GE(rig->ui.events.size(), 2u);
    // The bar is reset before the view shows the 256 bytes, so "pos:0" comes second to last.
    EXPECT_EQ(rig->ui.events[rig->ui.events.size() - 2], "pos:0");
    EXPECT_EQ(rig->ui.events.back(), "show:256");
    EXPECT_TRUE(rig->ui.messages.empty());
    EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Success);

    // The status only goes back to "Idle" on a tick after the operation has ended.
    rig->engine.Tick();
    EXPECT_EQ(rig->ui.status, "Idle");
}

// Each operation names itself in the status line at every 16th address; the first send replaces the
// start command's own text with address 0.
TEST(OperationEngine, StatusTextEvery16AddressesNamesTheOperation) {
    // A pointer to a start method, the status text it sets at once, and the prefix its per-address
    // texts use.
    struct Case {
        void (OperationEngine::*start)();
        const char* startText;
        const char* prefix;
    };
    const Case cases[] = {
        {&OperationEngine::StartRead, "ROM read...", "ROM read at: 0x"},
        {&OperationEngine::StartCompare, "Compare...", "ROM compare at: 0x"},
        {&OperationEngine::StartBlankCheck, "Blank check...", "ROM blank check at: 0x"},
        {&OperationEngine::StartBurn, "ROM write, DO NOT POWER OFF!", "ROM burn at: 0x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        auto rig = std::make_unique<ProgrammerRig>();
        rig->Connect();
        // The burn asks "Sure?" before it starts; the queued IDYES lets it go on.
        rig->ui.messageAnswers = {IDYES};
        (rig->engine.*c.start)();
        EXPECT_EQ(rig->ui.status, c.startText);
        // This first tick sends address 0 and already writes the address text over the start text.
        rig->engine.Tick();
        EXPECT_EQ(rig->ui.status, std::string(c.prefix) + "0000");
        ASSERT_GT(rig->RunToIdle(), 0);
        std::vector<std::string> expected;
        for (unsigned address = 0; address < 256; address += 16) {
            expected.push_back(c.prefix + Hex4(address));
        }
        EXPECT_EQ(rig->StatusTextsStartingWith(c.prefix), expected);
        EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Success);
    }
}

// The read must blank-fill the whole buffer with the row's blank value, not only the device's
// range.
TEST(OperationEngine, ReadFillsTheWholeBufferWithTheBlankValueFirst) {
    auto rig = std::make_unique<ProgrammerRig>();
    rig->ui.romTypeIndex = 2; // i2716, 2048 bytes, blank 0xFF
    for (unsigned i = 0; i < 2048; ++i) {
        // i * 7 is cut to a byte, so neighbouring cells differ and a shifted byte would show.
        rig->board.device[i] = static_cast<std::uint8_t>(i * 7);
    }
    rig->Connect();
    rig->engine.StartRead();
    ASSERT_GT(rig->RunToIdle(), 0);
    const auto bytes = rig->buffer.Bytes();
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 2048, rig->board.device.begin()));
    EXPECT_TRUE(std::all_of(bytes.begin() + 2048, bytes.end(), [](std::uint8_t b) { return b == 0xFF; }));
    // The view shows only the device's 2048 bytes, not the whole buffer.
    EXPECT_EQ(rig->ui.view.size(), 2048u);
}

// Two bytes for one request: either may be the answer, so the request goes out again; a board that always
// answers twice ends with a box that says so, and nothing it sent becomes data.
TEST(OperationEngine, TwoBytesForOneRequestAreNeverTakenAsData) {
    auto rig = std::make_unique<ProgrammerRig>();
    for (unsigned i = 0; i < 256; ++i) {
        rig->board.device[i] = static_cast<std::uint8_t>(i);
    }
    // With a second answer, every request gets two bytes back.
    rig->board.secondAnswer = 0xEE;
    rig->Connect();
    rig->buffer.Fill(0x77);
    rig->engine.StartRead();
    ASSERT_GT(rig->RunToIdle(), 0);
    EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Timeout);
    ASSERT_EQ(rig->ui.messages.size(), 1u);
    EXPECT_EQ(rig->ui.messages[0].text,
              "Stray bytes from the board at address 0000: its answers can't be told "
              "from them. Operation terminated!");
    EXPECT_EQ(rig->ui.messages[0].caption, "Timeout");
    // Only address 0 is ever asked for, once per attempt, before the box; that is why the message
    // names address 0000.
    EXPECT_EQ(rig->board.writes.size(), std::size_t{OperationEngine::kMaxAttempts});
    // No view is shown, and the 0x77 fill is gone, replaced by the blank fill.
    EXPECT_TRUE(rig->ui.view.empty());
    EXPECT_EQ(rig->buffer[0], 0x00); // the blank value, not a byte of the board's
}

TEST(OperationEngine, AnswerWindowIs500TicksAndTheRingIsLookedAtFirst) {
    // true: a byte reaches the ring just before the last tick of the window; false: nothing ever
    // comes.
    for (const bool byteOnLastTick : {true, false}) {
        SCOPED_TRACE(byteOnLastTick);
        auto rig = std::make_unique<ProgrammerRig>();
        // A silent board never answers, so only the engine's tick count can end the wait.
        rig->board.silent = true;
        rig->Connect();
        rig->engine.StartRead();
        rig->engine.Tick(); // the request goes out
        ASSERT_EQ(rig->board.writes.size(), 1u);
        // Ticks 1 to 499 of the window; after them the engine must still wait with no box shown.
        for (int tick = 1; tick < 500; ++tick) {
            rig->engine.Tick();
        }
        ASSERT_TRUE(rig->engine.IsRunning());
        ASSERT_TRUE(rig->ui.messages.empty());
        if (byteOnLastTick) {
            // Deliver puts 0x42 in the ring before the 500th tick runs.
            rig->board.Deliver({0x42});
        }
        // The tick reads the ring before counting the window out, so the byte is taken as address
        // 0's answer instead of being lost to a time-out.
        rig->engine.Tick(); // the 500th tick without an answer so far
        if (byteOnLastTick) {
            EXPECT_TRUE(rig->engine.IsRunning());
            EXPECT_EQ(rig->buffer[0], 0x42);
            // Having taken the answer, the engine moves to address 1 and marks the next request as
            // due.
            EXPECT_EQ(rig->context.address, 1);
            EXPECT_TRUE(rig->context.sendNext);
            EXPECT_TRUE(rig->ui.messages.empty());
        } else {
            // Without a byte the 500th tick ends the read: idle, the bar at 0, an exclamation box
            // (MB_ICONEXCLAMATION is 48), and nothing shown.
            EXPECT_FALSE(rig->engine.IsRunning());
            ASSERT_EQ(rig->ui.messages.size(), 1u);
            EXPECT_EQ(rig->ui.events.back(), "pos:0");
            EXPECT_EQ(rig->ui.messages[0].text, "Operation terminated!!!");
            EXPECT_EQ(rig->ui.messages[0].caption, "Timeout");
            EXPECT_EQ(rig->ui.messages[0].type, 48u);
            EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Timeout);
            EXPECT_TRUE(rig->ui.view.empty());
            EXPECT_EQ(rig->ui.showCount, 0);
        }
    }
}

// Each ending: the box is shown with the engine already idle, ticks during it are idle ticks, and the
// bar goes back to 0 after it.
TEST(OperationEngine, EveryEndingIsIdleBeforeItsMessageAndResetsTheBarAfter) {
    // type is the box's icon value: 64 for information, 16 for an error, 48 for an exclamation.
    struct Case {
        const char* name;
        std::function<void(ProgrammerRig&)> prepare;
        void (OperationEngine::*start)();
        const char* text;
        const char* caption;
        unsigned type;
        Outcome outcome;
    };
    // The captions are checked as the engine writes them, letter for letter.
    const Case cases[] = {
        {"compare match", [](ProgrammerRig&) {}, &OperationEngine::StartCompare,
         "Compare process complete! \n ROM content match Buffer.", "Compapre ROM vs Buffer", 64,
         Outcome::Success},
        {"compare differs", [](ProgrammerRig& r) { r.buffer[3] = 0x01; }, &OperationEngine::StartCompare,
         "Compare failed at address 0003: Buffer = 01 ROM = 00", "Compare ROM vs Buffer", 16,
         Outcome::Mismatch},
        {"blank", [](ProgrammerRig&) {}, &OperationEngine::StartBlankCheck,
         "Blank check process complete! \n ROM is empty.", "Blank check ROM", 64, Outcome::Success},
        {"not blank", [](ProgrammerRig& r) { r.board.device[0xFF] = 0x08; },
         &OperationEngine::StartBlankCheck, "Blank check failed at address 0x00FF: Blank = 0x00 ROM = 0x08",
         "Blank check ROM", 16, Outcome::Mismatch},
        {"burn", [](ProgrammerRig&) {}, &OperationEngine::StartBurn, "Burn process complete!", "BURN", 64,
         Outcome::Success},
        {"burn refused", [](ProgrammerRig& r) { r.board.refuseBurnAt = 0x20; }, &OperationEngine::StartBurn,
         "Burn failed at address = 0020", "BURN", 16, Outcome::Mismatch},
        {"time-out", [](ProgrammerRig& r) { r.board.silent = true; }, &OperationEngine::StartCompare,
         "Operation terminated!!!", "Timeout", 48, Outcome::Timeout},
    };
    // Every case runs on a fresh rig, so no answers or messages carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = std::make_unique<ProgrammerRig>();
        c.prepare(*rig);
        rig->Connect();
        rig->ui.messageAnswers = {IDYES};
        int checkedBoxes = 0;
        // Runs while the box is up: the engine must already be idle, and two ticks there must send
        // nothing and leave the status "Idle".
        rig->ui.onMessage = [&](const FakeWindow::Message& m) {
            // The burn's own confirmation comes before the run and is not an ending, so it is left
            // out of the count.
            if (m.caption == "Sure?") {
                return;
            }
            ++checkedBoxes;
            EXPECT_EQ(rig->context.state, OpIdle);
            const auto writes = rig->board.writes.size();
            rig->engine.Tick();
            rig->engine.Tick();
            EXPECT_EQ(rig->board.writes.size(), writes);
            EXPECT_EQ(rig->ui.status, "Idle");
        };
        (rig->engine.*c.start)();
        ASSERT_GT(rig->RunToIdle(), 0);
        // Exactly one ending box, so the callback's checks ran once per case.
        EXPECT_EQ(checkedBoxes, 1);
        const FakeWindow::Message* last = rig->ui.LastMessage();
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->text, c.text);
        EXPECT_EQ(last->caption, c.caption);
        EXPECT_EQ(last->type, c.type);
        EXPECT_EQ(rig->engine.LastOutcome(), c.outcome);
        // The bar goes back to 0 only after the box, so "pos:0" is the last event.
        EXPECT_EQ(rig->ui.events.back(), "pos:0");
        EXPECT_EQ(rig->ui.progressPos, 0);
    }
}

// Stop ends the running operation where it is, whether its request is out or about to go: idle before its
// one box, nothing sent afterwards, the bar back to 0. The bytes read so far stay at their addresses and the
// rest blank, the view as the start left it, as after a time-out. With nothing running it does nothing.
TEST(OperationEngine, StopEndsTheOperationWhereItIs) {
    struct Case {
        const char* name;
        void (OperationEngine::*start)();
        int ticks; // two a byte: an odd count has the request out and its answer waiting in the ring
    };
    const Case cases[] = {
        {"read, answer waiting", &OperationEngine::StartRead, 2 * 0x23 + 1},
        {"read, next request due", &OperationEngine::StartRead, 2 * 0x23},
        {"compare", &OperationEngine::StartCompare, 2 * 0x23 + 1},
        {"blank check", &OperationEngine::StartBlankCheck, 2 * 0x23},
        {"burn", &OperationEngine::StartBurn, 2 * 0x23 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = std::make_unique<ProgrammerRig>();
        for (unsigned i = 0; i < 256; ++i) {
            // Low four bits of the address, so the bytes differ from the blank 0x00 from 0x23 on;
            // the buffer mirrors the device, so compare stays matched.
            rig->board.device[i] = static_cast<std::uint8_t>(i == 0 ? 0 : 0x0F & i);
            rig->buffer[static_cast<std::uint16_t>(i)] = rig->board.device[i];
        }
        for (unsigned i = 0; i < 0x23; ++i) {
            rig->board.device[i] = 0x00; // blank below the stop, so the blank check gets there
            rig->buffer[static_cast<std::uint16_t>(i)] = 0x00;
        }
        rig->Connect();
        rig->ui.messageAnswers = {IDYES};
        // With nothing running, Stop returns no address and shows no box.
        EXPECT_EQ(rig->engine.Stop(), std::nullopt);
        EXPECT_TRUE(rig->ui.messages.empty());

        (rig->engine.*c.start)();
        // 2 * 0x23 ticks finish 0x23 bytes; one more sends the request for 0x23 and the board's
        // answer waits in the ring.
        for (int tick = 0; tick < c.ticks; ++tick) {
            rig->engine.Tick();
        }
        ASSERT_TRUE(rig->engine.IsRunning());
        const Bytes before(rig->buffer.Bytes().begin(), rig->buffer.Bytes().begin() + 256);
        const std::size_t events = rig->ui.events.size();
        const std::size_t messages = rig->ui.messages.size();
        int boxes = 0;
        rig->ui.onMessage = [&](const FakeWindow::Message&) {
            ++boxes;
            EXPECT_EQ(rig->context.state, OpIdle);
        };

        // In both tick counts Stop reports 0x23: a request sent but not yet answered does not
        // count as done.
        EXPECT_EQ(rig->engine.Stop(), std::uint16_t{0x23});
        ASSERT_EQ(rig->ui.messages.size(), messages + 1);
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Cancelled);
        // The information box, then the bar back to 0; no buffer shown, nothing cleared.
        EXPECT_EQ(std::vector<std::string>(rig->ui.events.begin() + static_cast<std::ptrdiff_t>(events),
                                           rig->ui.events.end()),
                  (std::vector<std::string>{"message:Stop|Stopped at address = 0x0023.|64", "pos:0"}));

        const auto writes = rig->board.writes.size();
        // 600 ticks is more than the 500-tick answer window, so a request or time-out left over
        // from the stopped run would show here.
        for (int tick = 0; tick < 600; ++tick) {
            rig->engine.Tick();
        }
        EXPECT_EQ(rig->board.writes.size(), writes) << "a request after the stop";
        EXPECT_EQ(rig->ui.messages.size(), messages + 1);
        EXPECT_EQ(rig->ui.status, "Idle");
        EXPECT_EQ(Bytes(rig->buffer.Bytes().begin(), rig->buffer.Bytes().begin() + 256), before);
        // After the stop nothing runs, so a second Stop returns no address.
        EXPECT_EQ(rig->engine.Stop(), std::nullopt);
    }
}

// Compare and blank check judge the K556RT4 by its low four bits; compare uses the buffer byte whole.
TEST(OperationEngine, CompareAndBlankCheckJudgement) {
    enum class Op { Compare, BlankCheck };
    struct Case {
        const char* name;
        int row;
        Op op;
        std::function<void(ProgrammerRig&)> prepare; // device and buffer
        const char* text;                            // nullptr: passes
    };
    // The buffer gets the low four bits of each address; the device gets the same bits with
    // deviceNoise added above them.
    const auto pattern = [](ProgrammerRig& r, unsigned size, std::uint8_t deviceNoise) {
        for (unsigned i = 0; i < size; ++i) {
            r.buffer[static_cast<std::uint16_t>(i)] = static_cast<std::uint8_t>(i & 0x0F);
            r.board.device[i] = static_cast<std::uint8_t>((i & 0x0F) | deviceNoise);
        }
    };
    const Case cases[] = {
        {"K556RT4 device noise in the upper bits", 0, Op::Compare,
         [&](ProgrammerRig& r) { pattern(r, 256, 0xB0); }, nullptr},
        {"K556RT4 buffer above 0x0F", 0, Op::Compare,
         [&](ProgrammerRig& r) {
             pattern(r, 256, 0xB0);
             // The buffer byte 0x13 is compared whole against the device's low four bits, 0x03, so
             // it fails; the message shows the ROM byte masked.
             r.buffer[0x23] = 0x13;
         },
         "Compare failed at address 0023: Buffer = 13 ROM = 03"},
        {"AT28C16 reports the first difference only", 4, Op::Compare,
         [&](ProgrammerRig& r) {
             pattern(r, 2048, 0x00);
             // Two cells differ, 0x400 and 0x7FF; only the first one is named in the message.
             r.board.device[0x400] = 0x5A;
             r.board.device[0x7FF] = 0x00;
         },
         "Compare failed at address 0400: Buffer = 00 ROM = 5A"},
        {"i2716 matching 0x5A", 2, Op::Compare,
         [&](ProgrammerRig& r) {
             pattern(r, 2048, 0x00);
             // Both sides hold 0x5A here, and it compares as plain data.
             r.board.device[0x100] = r.buffer[0x100] = 0x5A;
         },
         nullptr},
        {"K556RT4 blank with upper noise", 0, Op::BlankCheck,
         [](ProgrammerRig& r) { std::fill_n(r.board.device.begin(), 256, std::uint8_t{0xF0}); }, nullptr},
        {"K556RT4 programmed cell", 0, Op::BlankCheck, [](ProgrammerRig& r) { r.board.device[5] = 0x01; },
         "Blank check failed at address 0x0005: Blank = 0x00 ROM = 0x01"},
        {"i2716 blank", 2, Op::BlankCheck,
         [](ProgrammerRig& r) { std::fill_n(r.board.device.begin(), 2048, std::uint8_t{0xFF}); }, nullptr},
        {"i2716 last cell programmed", 2, Op::BlankCheck,
         [](ProgrammerRig& r) {
             std::fill_n(r.board.device.begin(), 2048, std::uint8_t{0xFF});
             // 0x7F against the blank 0xFF fails at the last address, 0x7FF.
             r.board.device[0x7FF] = 0x7F;
         },
         "Blank check failed at address 0x07FF: Blank = 0xFF ROM = 0x7F"},
        {"AT28C64 0x5A is data", 5, Op::BlankCheck,
         [](ProgrammerRig& r) {
             std::fill_n(r.board.device.begin(), 8192, std::uint8_t{0xFF});
             // On the AT28C64, 0x5A at address 0 is just a byte that is not blank.
             r.board.device[0] = 0x5A;
         },
         "Blank check failed at address 0x0000: Blank = 0xFF ROM = 0x5A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = std::make_unique<ProgrammerRig>();
        rig->ui.romTypeIndex = c.row;
        c.prepare(*rig);
        rig->Connect();
        // A copy of the whole buffer on the heap, to compare after the run.
        const auto before = std::make_unique<std::array<std::uint8_t, ImageBuffer::kSize>>();
        std::copy(rig->buffer.Bytes().begin(), rig->buffer.Bytes().end(), before->begin());
        rig->ui.view = {1, 2, 3}; // what the view showed before

        if (c.op == Op::Compare) {
            rig->engine.StartCompare();
            EXPECT_EQ(rig->ui.status, "Compare...");
        } else {
            rig->engine.StartBlankCheck();
            EXPECT_EQ(rig->ui.status, "Blank check...");
        }
        ASSERT_GT(rig->RunToIdle(), 0);
        ASSERT_EQ(rig->ui.messages.size(), 1u);
        if (c.text == nullptr) {
            EXPECT_EQ(rig->ui.messages[0].type, 64u);
            EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Success);
        } else {
            EXPECT_EQ(rig->ui.messages[0].text, c.text);
            EXPECT_EQ(rig->ui.messages[0].type, 16u);
            EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Mismatch);
        }
        const auto bytes = rig->buffer.Bytes();
        if (c.op == Op::Compare) {
            // Compare only reads the buffer: every byte, the view and the clear count stay as
            // before.
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), before->begin()))
                << "compare changed the buffer";
            EXPECT_EQ(rig->ui.view, (Bytes{1, 2, 3}));
            EXPECT_EQ(rig->ui.clearCount, 0);
        } else {
            // Blank check leaves the whole buffer at the row's blank value (0x00 for row 0, 0xFF
            // for the other rows used here) and the view empty.
            const std::uint8_t blank = c.row == 0 ? 0x00 : 0xFF;
            EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [&](std::uint8_t b) { return b == blank; }));
            EXPECT_TRUE(rig->ui.view.empty());
        }
        // Neither operation shows the buffer, whether it passes or fails.
        EXPECT_EQ(rig->ui.showCount, 0);
    }
}

TEST(OperationEngine, StartDuringARunningOperationReplacesIt) {
    auto rig = std::make_unique<ProgrammerRig>();
    rig->Connect();
    rig->ui.messageAnswers = {IDYES};
    rig->engine.StartBurn();
    // 21 ticks finish addresses 0 to 9 and send the request for address 10, still unanswered.
    for (int tick = 0; tick < 21; ++tick) {
        rig->engine.Tick();
    }
    ASSERT_EQ(rig->context.state, OpBurn);
    ASSERT_EQ(rig->context.address, 10);
    const auto messages = rig->ui.messages.size();

    // No stop is needed: StartRead resets the context to address 0 with all 256 bytes to go.
    rig->engine.StartRead();
    EXPECT_EQ(rig->context.state, OpRead);
    EXPECT_EQ(rig->context.address, 0);
    EXPECT_EQ(rig->context.remaining, 256);
    EXPECT_TRUE(rig->context.sendNext);
    // Clearing writes lets the next check see only the first request of the new read.
    rig->board.writes.clear();
    rig->engine.Tick();
    ASSERT_EQ(rig->board.writes.size(), 1u);
    EXPECT_EQ(rig->board.writes[0], (Bytes{0x6B, 0x00, 0x00}));
    ASSERT_GT(rig->RunToIdle(), 0);
    // The burn it replaced shows no box of its own.
    EXPECT_EQ(rig->ui.messages.size(), messages); // the burn ended without a word
    EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Success);
}

TEST(OperationEngine, UnsupportedDeviceLeavesEverythingAsItWas) {
    struct Case {
        const char* name;
        void (OperationEngine::*start)();
        int index;
    };
    // -1 means no row is selected; 6 is past the rows these tests use.
    const Case cases[] = {
        {"read, no selection", &OperationEngine::StartRead, -1},
        {"compare, index 6", &OperationEngine::StartCompare, 6},
        {"blank check, no selection", &OperationEngine::StartBlankCheck, -1},
        {"burn, index 6", &OperationEngine::StartBurn, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = std::make_unique<ProgrammerRig>();
        rig->ui.romTypeIndex = 2;
        for (unsigned i = 0; i < 2048; ++i) {
            // Buffer and device match byte for byte, so the running compare can only end in a
            // match.
            rig->board.device[i] = rig->buffer[static_cast<std::uint16_t>(i)] = static_cast<std::uint8_t>(i);
        }
        // Outside the i2716's 2048 bytes, so a blank fill started by the refused call would
        // overwrite it.
        rig->buffer[0x8000] = 0x99;
        rig->Connect();
        rig->engine.StartCompare(); // a compare of the i2716 runs
        // Seven ticks: a compare of the i2716 is running when the refused start comes.
        for (int tick = 0; tick < 7; ++tick) {
            rig->engine.Tick();
        }
        const OperationContext context = rig->context;
        const auto before = std::make_unique<std::array<std::uint8_t, ImageBuffer::kSize>>();
        std::copy(rig->buffer.Bytes().begin(), rig->buffer.Bytes().end(), before->begin());
        rig->ui.view = {7, 7};
        rig->ui.events.clear();
        rig->board.writes.clear();

        // The row changes only now, after the running compare has taken row 2.
        rig->ui.romTypeIndex = c.index;
        rig->ui.messageAnswers = {IDYES};
        (rig->engine.*c.start)();
        const FakeWindow::Message* last = rig->ui.LastMessage();
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->text, "Unsupported Device!");
        EXPECT_EQ(last->caption, "Fenro");
        EXPECT_EQ(last->type, 48u);
        EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Unsupported);

        EXPECT_EQ(rig->context.state, context.state);
        EXPECT_EQ(rig->context.row, context.row);
        EXPECT_EQ(rig->context.command, context.command);
        EXPECT_EQ(rig->context.address, context.address);
        EXPECT_EQ(rig->context.remaining, context.remaining);
        EXPECT_EQ(rig->context.sendNext, context.sendNext);
        EXPECT_EQ(rig->context.timeoutTicks, context.timeoutTicks);
        EXPECT_EQ(rig->context.request, context.request);
        EXPECT_TRUE(std::equal(rig->buffer.Bytes().begin(), rig->buffer.Bytes().end(), before->begin()));
        EXPECT_EQ(rig->ui.view, (Bytes{7, 7}));
        EXPECT_EQ(rig->ui.clearCount, 0);
        EXPECT_TRUE(rig->board.writes.empty());
        // A refused start posts no range or bar event; the message box is its only trace.
        for (const std::string& event : rig->ui.events) {
            EXPECT_EQ(event.rfind("range", 0), std::string::npos) << event;
            EXPECT_EQ(event.rfind("pos", 0), std::string::npos) << event;
        }

        // The compare goes on to its own end.
        ASSERT_GT(rig->RunToIdle(), 0);
        EXPECT_EQ(rig->ui.LastMessage()->caption, "Compapre ROM vs Buffer");
    }
}

// The erase records its row in the context while an operation may run; the operation keeps judging by the
// device it started with (here the K556RT4's four bits).
TEST(OperationEngine, EraseDuringAnOperationDoesNotChangeItsDevice) {
    auto rig = std::make_unique<ProgrammerRig>();
    for (unsigned i = 0; i < 256; ++i) {
        // The upper bits 0xC0 pass only under a four-bit rule; a device judged by the whole byte
        // would fail at the first address.
        rig->board.device[i] = static_cast<std::uint8_t>(0xC0 | (i & 0x0F));
        rig->buffer[static_cast<std::uint16_t>(i)] = static_cast<std::uint8_t>(i & 0x0F);
    }
    rig->Connect();
    rig->engine.StartCompare();
    rig->engine.Tick();
    // Two ticks: address 0's answer is in, and the request for address 1 is due.
    rig->engine.Tick(); // first answer taken, next request not yet sent
    ASSERT_TRUE(rig->context.sendNext);

    rig->ui.romTypeIndex = 4;
    // The queued IDYES confirms the erase.
    rig->ui.messageAnswers = {IDYES};
    EXPECT_EQ(rig->commands.Erase(), Outcome::Success);
    // The erase writes its row into the shared context while the compare is running.
    EXPECT_EQ(rig->context.row, 4);

    ASSERT_GT(rig->RunToIdle(), 0);
    EXPECT_EQ(rig->ui.LastMessage()->caption, "Compapre ROM vs Buffer");
    EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Success);
}

// A driver that runs ahead of the window's pace holds the ending, and may take steps back to a checkpoint
// and do them again: nothing is shown until it releases the ending, a read's bytes from the checkpoint on
// go back to blank, and the bar never moves back.
TEST(OperationEngine, HeldEndingIsShownOnlyWhenReleasedAndRestoreTakesStepsBack) {
    auto rig = std::make_unique<ProgrammerRig>();
    for (unsigned i = 0; i < 256; ++i) {
        rig->board.device[i] = static_cast<std::uint8_t>(i & 0x0F);
    }
    rig->Connect();
    rig->engine.StartRead();
    // Set after the start; from here the ending is kept back instead of shown.
    rig->engine.HoldEndings(true);
    // 0x80 ticks finish 0x40 bytes, so the checkpoint sits at address 0x40.
    for (int i = 0; i < 2 * 0x40; ++i) {
        rig->engine.Tick();
    }
    const OperationEngine::Checkpoint checkpoint = rig->engine.Save();
    ASSERT_EQ(checkpoint.context.address, 0x40);
    ASSERT_GT(rig->RunToIdle(), 0);
    // Held: the outcome is known, but LastOutcome stays None until the release.
    EXPECT_EQ(rig->engine.HeldEnding(), Outcome::Success);
    EXPECT_EQ(rig->engine.LastOutcome(), Outcome::None);
    // The last event is the bar at 255: no reset to 0, no view shown.
    EXPECT_EQ(rig->ui.events.back(), "pos:255"); // neither the bar back to 0 nor the buffer shown
    const std::size_t positions = rig->ui.progressPositions.size();

    // Going back to 0x40 resumes the run, clears the held ending and blanks the bytes from 0x40
    // on; 0x3F keeps the byte read before.
    rig->engine.Restore(checkpoint);
    EXPECT_TRUE(rig->engine.IsRunning());
    EXPECT_FALSE(rig->engine.HeldEnding());
    EXPECT_EQ(rig->buffer[0x3F], 0x0F);
    for (unsigned a = 0x40; a < 256; ++a) {
        ASSERT_EQ(rig->buffer[static_cast<std::uint16_t>(a)], 0x00) << a;
    }
    ASSERT_GT(rig->RunToIdle(), 0);
    // Doing the steps from 0x40 again adds no bar positions, so the bar never moves back.
    EXPECT_EQ(rig->ui.progressPositions.size(), positions);
    // The release posts the ending just as an unheld run would: the bar to 0, then the 256-byte
    // view.
    rig->engine.ReleaseEnding();
    EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Success);
    EXPECT_EQ(std::vector<std::string>(rig->ui.events.end() - 2, rig->ui.events.end()),
              (std::vector<std::string>{"pos:0", "show:256"}));
    EXPECT_TRUE(
        std::equal(rig->board.device.begin(), rig->board.device.begin() + 256, rig->buffer.Bytes().begin()));

    // A failure is held the same way; released, it is the window's message box, shown while idle.
    rig->buffer[0x21] = 0x0E;
    rig->engine.StartCompare();
    // Again set after the start, so this compare's ending is held too.
    rig->engine.HoldEndings(true);
    ASSERT_GT(rig->RunToIdle(), 0);
    EXPECT_EQ(rig->engine.HeldEnding(), Outcome::Mismatch);
    // While held, even a failure shows no box.
    EXPECT_TRUE(rig->ui.messages.empty());
    rig->engine.ReleaseEnding();
    ASSERT_EQ(rig->ui.messages.size(), 1u);
    EXPECT_EQ(rig->ui.messages[0].text, "Compare failed at address 0021: Buffer = 0E ROM = 01");
    EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Mismatch);
    EXPECT_EQ(rig->ui.events.back(), "pos:0");
}

} // namespace
} // namespace fenro::test
