/*
 * Tests of the board commands that finish at once rather than over the engine's ticks. One is the
 * erase: it asks first, then connects, records the selected row and waits in a loop of repaints
 * and pauses for the board's answer. The other two are direct commands that each send a single
 * byte without waiting. Each test builds a fresh ProgrammerRig. Its fake window scripts the
 * answers and logs messages, pauses and status texts, and its fake board records every open and
 * write.
 */
#include "ProgrammerRig.h"

#include <gtest/gtest.h>

#include <memory>

namespace fenro::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Erase, NoToTheQuestionSendsNothing) {
    auto rig = std::make_unique<ProgrammerRig>();
    rig->ui.romTypeIndex = 4;
    // With no scripted answers the question is not answered Yes, so Erase stops before any port is
    // opened and the recorded row stays 0.
    EXPECT_EQ(rig->commands.Erase(), Outcome::Cancelled);
    ASSERT_EQ(rig->ui.messages.size(), 1u);
    EXPECT_EQ(rig->ui.messages[0].text, "Do you really want ERASE ROM device?");
    EXPECT_EQ(rig->ui.messages[0].caption, "Sure?");
    EXPECT_EQ(rig->ui.messages[0].type, 36u);
    EXPECT_TRUE(rig->board.opened.empty());
    EXPECT_TRUE(rig->board.writes.empty());
    EXPECT_EQ(rig->context.row, 0);
}

TEST(Erase, Outcomes) {
    struct Case {
        const char* name;
        int row;
        std::optional<std::uint8_t> answer;
        Outcome outcome;
        const char* text;
        unsigned type;
        int sleeps;
    };
    const Case cases[] = {
        {"AT28C16 erased", 4, 0x5A, Outcome::Success, "ERASE process completed!", 64, 0},
        {"AT28C64 erased", 5, 0x5A, Outcome::Success, "ERASE process completed!", 64, 0},
        {"refused", 5, 0x45, Outcome::Mismatch, "ERASE process failed!", 16, 0},
        {"no answer", 4, std::nullopt, Outcome::Timeout, "ERASE process terminated due to timeout!", 48, 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = std::make_unique<ProgrammerRig>();
        rig->ui.romTypeIndex = c.row;
        // An empty answer keeps the board silent, so the wait runs out; that case expects 199
        // pauses before the time-out box.
        rig->board.eraseAnswer = c.answer;
        rig->Connect();
        rig->board.Deliver({0x11}); // a stray byte: emptied before the request
        rig->ui.messageAnswers = {IDYES};

        EXPECT_EQ(rig->commands.Erase(), c.outcome);
        // Exactly one request byte goes out after the stray byte is dropped: 0x33 for row 4 and
        // 0x3A for row 5, with nothing following it.
        EXPECT_EQ(rig->board.writes,
                  (std::vector<Bytes>{{c.row == 4 ? std::uint8_t{0x33} : std::uint8_t{0x3A}}}));
        ASSERT_EQ(rig->ui.messages.size(), 2u);
        EXPECT_EQ(rig->ui.messages[1].text, c.text);
        EXPECT_EQ(rig->ui.messages[1].caption, "ERASE");
        EXPECT_EQ(rig->ui.messages[1].type, c.type);
        // Only the time-out case pauses; an answer that is already waiting is found before the
        // first pause, so the other cases show 0 pauses.
        EXPECT_EQ(rig->ui.sleeps, c.sleeps);
        EXPECT_EQ(rig->context.row, c.row);
        // Neither the engine's state, nor the bar, nor the view or the status line.
        EXPECT_EQ(rig->context.state, OpIdle);
        EXPECT_TRUE(rig->ui.progressPositions.empty());
        EXPECT_TRUE(rig->ui.statusTexts.empty());
        EXPECT_EQ(rig->ui.clearCount + rig->ui.showCount, 0);
        EXPECT_TRUE(rig->connection.IsConnected()); // a time-out keeps the connection
    }
}

TEST(Erase, AnswerBetweenTwoLooksIsFoundAtTheNext) {
    auto rig = std::make_unique<ProgrammerRig>();
    rig->ui.romTypeIndex = 5;
    rig->board.eraseAnswer.reset();
    rig->Connect();
    // The answer is delivered during the tenth pause, so the check after that pause succeeds and
    // no eleventh pause follows.
    rig->ui.onSleep = [&] {
        if (rig->ui.sleeps == 10) {
            rig->board.Deliver({0x5A});
        }
    };
    rig->ui.messageAnswers = {IDYES};
    EXPECT_EQ(rig->commands.Erase(), Outcome::Success);
    EXPECT_EQ(rig->ui.sleeps, 10);
    // The window is repainted before each pause.
    EXPECT_EQ(std::count(rig->ui.events.begin(), rig->ui.events.end(), "repaint"), 10);
}

TEST(Erase, OtherRowsAreRefusedAfterTheConnectionAndStillRecorded) {
    // Rows 0 to 3 have no erase request, yet the connection is still made and the row is still
    // recorded before the refusal. That is why the hello is the only write and context.row ends
    // equal to the row.
    for (const int row : {0, 1, 2, 3}) {
        SCOPED_TRACE(row);
        auto rig = std::make_unique<ProgrammerRig>();
        rig->ui.romTypeIndex = row;
        rig->context.row = 5;
        rig->ui.messageAnswers = {IDYES};
        EXPECT_EQ(rig->commands.Erase(), Outcome::Unsupported);
        EXPECT_EQ(rig->board.writes, (std::vector<Bytes>{{0x60}})); // the hello, then nothing
        ASSERT_EQ(rig->ui.messages.size(), 2u);
        EXPECT_EQ(rig->ui.messages[1].text, "Unsupported Device!");
        EXPECT_EQ(rig->ui.messages[1].caption, "Fenro");
        EXPECT_EQ(rig->ui.messages[1].type, 48u);
        EXPECT_EQ(rig->context.row, row);
    }
}

TEST(Erase, NoSelectionKeepsTheRecordedRow) {
    auto rig = std::make_unique<ProgrammerRig>();
    // An index of -1 means nothing is selected, and the refusal then leaves the earlier row 3 in
    // place.
    rig->ui.romTypeIndex = -1;
    rig->context.row = 3;
    rig->ui.messageAnswers = {IDYES};
    EXPECT_EQ(rig->commands.Erase(), Outcome::Unsupported);
    EXPECT_EQ(rig->context.row, 3);
    EXPECT_EQ(rig->ui.LastMessage()->text, "Unsupported Device!");
}

TEST(Erase, FailedConnectionSendsNothingMore) {
    auto rig = std::make_unique<ProgrammerRig>();
    rig->ui.romTypeIndex = 4;
    // Without a hello answer the connection fails, so NoBoard comes back and the row is not
    // recorded, unlike the refused rows above.
    rig->board.helloAnswer.reset();
    rig->ui.messageAnswers = {IDYES};
    EXPECT_EQ(rig->commands.Erase(), Outcome::NoBoard);
    EXPECT_EQ(rig->board.writes, (std::vector<Bytes>{{0x60}}));
    EXPECT_EQ(rig->ui.LastMessage()->text, "Board not found!");
    EXPECT_EQ(rig->context.row, 0);
}

TEST(DirectCommands, ConnectEmptyTheRingSendOneByteAndShowIt) {
    struct Case {
        const char* name;
        Outcome (BoardCommands::*command)();
        std::uint8_t byte;
        const char* status;
    };
    const Case cases[] = {
        {"restart", &BoardCommands::RestartProgrammator, 0x60, "FENRO_RESTART was sent."},
        {"run address", &BoardCommands::RunAddressCount, 0x61, "RUN_ADDRESS was sent."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = std::make_unique<ProgrammerRig>();
        rig->board.helloAnswer.reset(); // the board answers neither command; the hello is answered by hand
        // Every pause delivers the acknowledge, so the hello wait, which is the only pause here,
        // ends after one.
        rig->ui.onSleep = [&] { rig->board.Deliver({0x5A}); };

        EXPECT_EQ((rig->commands.*c.command)(), Outcome::Success);
        // Not connected yet: the hello 0x60 first, then the command's own byte.
        EXPECT_EQ(rig->board.writes, (std::vector<Bytes>{{0x60}, {c.byte}}));
        EXPECT_EQ(rig->ui.status, c.status);
        EXPECT_EQ(rig->ui.sleeps, 1); // no wait for an answer

        // Connected now: a stray byte is emptied before the next one goes out.
        rig->board.Deliver({0x22});
        // The second call skips the hello because the link is already connected, so only one more
        // write is made and the stray 0x22 is gone from the ring.
        EXPECT_EQ((rig->commands.*c.command)(), Outcome::Success);
        EXPECT_EQ(rig->board.writes.size(), 3u);
        EXPECT_EQ(rig->ring.Count(), 0u);

        // One engine tick with no operation running puts the status back to Idle, replacing the
        // "sent" text.
        rig->engine.Tick();
        EXPECT_EQ(rig->ui.status, "Idle");
    }
}

TEST(DirectCommands, FailedConnectionSendsNothing) {
    auto rig = std::make_unique<ProgrammerRig>();
    // A nonzero open result makes the port fail to open, so not even the hello is written and the
    // status keeps the connecting text.
    rig->board.openResult = 1;
    EXPECT_EQ(rig->commands.RunAddressCount(), Outcome::NoBoard);
    EXPECT_TRUE(rig->board.writes.empty());
    EXPECT_EQ(rig->ui.status, "Try connect board...");
}

} // namespace
} // namespace fenro::test
