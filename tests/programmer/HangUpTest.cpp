#include "ProgrammerRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace fenro::test {
namespace {

// The adapter is pulled while the board's answer is awaited: every wait ends at once with its own
// time-out report (the hello's "Board not found!"), instead of after its whole window (2 s for the hello
// and the erase, 101 s for a K556RT4 burn byte), and nothing more is sent.
TEST(HangUp, EndsEveryWaitAtOnceWithItsTimeOutReport) {
    struct Case {
        const char* name;
        int row;
        std::size_t hangUpAtWrite; // after Connect, whose writes are forgotten; 0: during the hello
        std::function<Outcome(ProgrammerRig&)> run;
        const char* text;
        const char* caption;
    };
    const auto operation = [](void (OperationEngine::*start)()) {
        return [start](ProgrammerRig& r) {
            (r.engine.*start)();
            EXPECT_LE(r.RunToIdle(1000), 4 * 0x41) << "two ticks a byte, and one after the hang-up";
            return r.engine.LastOutcome();
        };
    };
    const Case cases[] = {
        {"hello", 0, 0,
         [](ProgrammerRig& r) {
             return r.connection.EnsureBoardConnected() ? Outcome::Success : Outcome::NoBoard;
         },
         "Board not found!", "ttyFAKE0"},
        {"erase wait", 4, 1, [](ProgrammerRig& r) { return r.commands.Erase(); },
         "ERASE process terminated due to timeout!", "ERASE"},
        {"read", 5, 0x41, operation(&OperationEngine::StartRead), "Operation terminated!!!", "Timeout"},
        {"K556RT4 burn", 0, 0x41, operation(&OperationEngine::StartBurn), "Operation terminated!!!",
         "Timeout"},
        {"verify", 0, 0x41, operation(&OperationEngine::StartVerify), "Operation terminated!!!", "Timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = std::make_unique<ProgrammerRig>();
        rig->ui.romTypeIndex = c.row;
        if (c.hangUpAtWrite == 0) {
            rig->board.hangUpAtWrite = 1;
        } else {
            rig->Connect();
            rig->board.hangUpAtWrite = c.hangUpAtWrite;
        }
        rig->ui.messageAnswers = {IDYES};
        const Outcome outcome = c.run(*rig);
        EXPECT_EQ(outcome, c.hangUpAtWrite == 0 ? Outcome::NoBoard : Outcome::Timeout);
        EXPECT_EQ(rig->board.writes.size(), c.hangUpAtWrite == 0 ? 1u : c.hangUpAtWrite)
            << "nothing after it";
        EXPECT_LE(rig->ui.sleeps, 1);
        const FakeWindow::Message* last = rig->ui.LastMessage();
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->text, c.text);
        EXPECT_EQ(last->caption, c.caption);
        EXPECT_EQ(last->type, 48u);
    }
}

} // namespace
} // namespace fenro::test
