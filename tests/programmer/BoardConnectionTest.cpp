/*
 * Tests of the connection step that every command runs first: find a port, open it, send the hello
 * 0x60, then wait up to 200 looks for the acknowledge. Each look is a progress step, a repaint and
 * a pause. The tests drive it either through engine.StartRead, which goes on into the read only on
 * success, or directly through EnsureBoardConnected and Disconnect. They also check that a
 * connected link is reused, that bytes after the acknowledge are dropped, and that a hung-up link
 * is closed and opened afresh.
 */
#include "ProgrammerRig.h"

#include <gtest/gtest.h>

#include <memory>

namespace fenro::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BoardConnection, AnswerAtThe37thLookLeavesTheBarAt37AndTheCommandGoesOn) {
    auto rig = std::make_unique<ProgrammerRig>();
    rig->board.helloAnswer.reset();
    // Delivery happens inside the 37th pause, so the look after it finds the answer and the wait
    // stops at 37 pauses instead of running all 200.
    rig->ui.onSleep = [&] {
        if (rig->ui.sleeps == 37) { // arrives between the 36th and the 37th look
            rig->board.Deliver({0x5A});
        }
    };
    rig->engine.StartRead();

    EXPECT_TRUE(rig->connection.IsConnected());
    EXPECT_EQ(rig->ui.sleeps, 37);
    EXPECT_EQ(rig->context.state, OpRead);
    EXPECT_EQ(rig->board.opened, (std::vector<std::string>{"ttyFAKE0"}));
    ASSERT_EQ(rig->board.writes.size(), 1u);
    EXPECT_EQ(rig->board.writes[0], (Bytes{0x60}));

    // Painted at once before every look: the window is blocked.
    std::vector<std::string> expected{"status:Try connect board...", "repaint", "range:0,199"};
    // The bar range 0..199 gives the 200 looks. After the acknowledge the status turns to "Idle.",
    // the bar is reset to the read's range 0..256, the view is cleared and the read begins.
    for (int look = 1; look <= 37; ++look) {
        expected.insert(expected.end(), {"pos:" + std::to_string(look), "repaint", "sleep"});
    }
    expected.insert(expected.end(), {"status:Idle.", "range:0,256", "pos:0", "clear", "status:ROM read..."});
    EXPECT_EQ(rig->ui.events, expected);
}

TEST(BoardConnection, FailuresTellWhyAndEndTheCommand) {
    enum class Hello { Ack, Echo, Silent };
    struct Case {
        const char* name;
        std::string extraPorts;
        std::optional<std::string> selected;
        int openResult;
        Hello hello;
        const char* text;
        const char* caption;
        std::size_t opens;
        int sleeps;
    };
    // Each case fails at a different step. With no ports or no selection nothing is opened; a busy
    // port is tried once with no write. An echoing cable returns 0x60, which is judged wrong at
    // the first look, and silence uses all 200 looks.
    const Case cases[] = {
        {"no ports", "", std::string("ttyFAKE0"), 0, Hello::Ack, "No ports find to connect board!",
         "Operation cancelled", 0, 0},
        {"no selection", "/dev/null", std::nullopt, 0, Hello::Ack, "No port selected to connect board!",
         "Operation cancelled", 0, 0},
        {"port busy", "/dev/null", std::string("ttyFAKE0"), 1, Hello::Ack, "Can't open port!", "I/O port", 1,
         0},
        {"echoing cable", "/dev/null", std::string("ttyFAKE0"), 0, Hello::Echo, "Incorrect board responce!",
         "ttyFAKE0", 1, 1},
        {"nothing answers", "/dev/null", std::string("ttyFAKE0"), 0, Hello::Silent, "Board not found!",
         "ttyFAKE0", 1, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = std::make_unique<ProgrammerRig>(c.extraPorts);
        rig->ui.portName = c.selected;
        rig->board.openResult = c.openResult;
        if (c.hello == Hello::Echo) {
            rig->board.script = [](const FakeBoard::Bytes& request) { return request; };
        } else if (c.hello == Hello::Silent) {
            rig->board.helloAnswer.reset();
        }
        bool openDuringMessage = false;
        // Records whether the port is still open while the box is on screen, which proves the
        // close comes after the message.
        rig->ui.onMessage = [&](const FakeWindow::Message&) { openDuringMessage = rig->board.isOpen; };

        rig->engine.StartRead();

        ASSERT_EQ(rig->ui.messages.size(), 1u);
        EXPECT_EQ(rig->ui.messages[0].text, c.text);
        EXPECT_EQ(rig->ui.messages[0].caption, c.caption);
        EXPECT_EQ(rig->ui.messages[0].type, 48u);
        EXPECT_EQ(rig->board.opened.size(), c.opens);
        EXPECT_EQ(rig->ui.sleeps, c.sleeps);
        EXPECT_FALSE(rig->connection.IsConnected());
        EXPECT_FALSE(rig->board.isOpen);
        EXPECT_EQ(rig->engine.LastOutcome(), Outcome::NoBoard);
        EXPECT_FALSE(rig->engine.IsRunning());
        EXPECT_EQ(rig->ui.status, "Try connect board...");
        EXPECT_EQ(rig->ui.clearCount, 0);
        if (c.sleeps > 0) {
            // The hello went out and nothing else; the link is closed once the user has read the message.
            EXPECT_EQ(rig->board.writes, (std::vector<Bytes>{{0x60}}));
            EXPECT_TRUE(openDuringMessage);
            EXPECT_EQ(rig->board.closes, 1);
            // The bar stays at the look where the wait ended: 1 for the echo and 200 for silence.
            EXPECT_EQ(rig->ui.progressPos, c.sleeps);
        } else {
            EXPECT_TRUE(rig->board.writes.empty());
        }
    }
}

TEST(BoardConnection, OnceConnectedNoSecondHello) {
    auto rig = std::make_unique<ProgrammerRig>();
    rig->engine.StartRead();
    // RunToIdle returns the number of ticks it ran; a positive count shows the read actually ran.
    ASSERT_GT(rig->RunToIdle(), 0);
    rig->ui.statusTexts.clear();
    rig->engine.StartCompare();
    ASSERT_GT(rig->RunToIdle(), 0);

    EXPECT_EQ(rig->board.opened.size(), 1u);
    // Only the read's connection sent a hello; the compare reused the open link.
    EXPECT_EQ(std::count(rig->board.writes.begin(), rig->board.writes.end(), Bytes{0x60}), 1);
    EXPECT_EQ(rig->ui.statusTexts.front(), "Compare...");
    EXPECT_EQ(rig->engine.LastOutcome(), Outcome::Success);
}

TEST(BoardConnection, BytesAfterTheAcknowledgeAreDropped) {
    auto rig = std::make_unique<ProgrammerRig>();
    // The board answers the hello with the acknowledge followed by two more bytes. The connection
    // must leave the ring empty so those bytes are not taken as answers to the next command.
    rig->board.script = [](const FakeBoard::Bytes&) { return Bytes{0x5A, 0x60, 0x61}; };
    EXPECT_TRUE(rig->connection.EnsureBoardConnected());
    EXPECT_EQ(rig->ring.Count(), 0u);
    EXPECT_EQ(rig->ui.status, "Idle.");
}

TEST(BoardConnection, DisconnectClosesOnlyAConnectedLink) {
    auto rig = std::make_unique<ProgrammerRig>();
    // Disconnect on a link that was never connected does not call close.
    rig->connection.Disconnect();
    EXPECT_EQ(rig->board.closes, 0);

    ASSERT_TRUE(rig->connection.EnsureBoardConnected());
    rig->connection.Disconnect();
    EXPECT_EQ(rig->board.closes, 1);
    EXPECT_FALSE(rig->board.isOpen);
    EXPECT_FALSE(rig->connection.IsConnected());

    // The next command runs the whole connection again.
    ASSERT_TRUE(rig->connection.EnsureBoardConnected());
    EXPECT_EQ(rig->board.opened.size(), 2u);
    EXPECT_EQ(rig->board.writes, (std::vector<Bytes>{{0x60}, {0x60}}));
}

// An unplugged adapter: the next command does not reuse the dead link but connects afresh, and a port that
// is gone for good is reported at once.
TEST(BoardConnection, HungUpLinkIsClosedAndTheNextCommandConnectsAfresh) {
    auto rig = std::make_unique<ProgrammerRig>();
    ASSERT_TRUE(rig->connection.EnsureBoardConnected());
    // With the link flagged as hung up, the next EnsureBoardConnected closes it and repeats the
    // whole open and hello, giving two opens and two hellos.
    rig->board.hungUp = true;
    EXPECT_TRUE(rig->connection.EnsureBoardConnected());
    EXPECT_EQ(rig->board.closes, 1);
    EXPECT_EQ(rig->board.opened.size(), 2u);
    EXPECT_EQ(rig->board.writes, (std::vector<Bytes>{{0x60}, {0x60}}));
    EXPECT_EQ(rig->ui.status, "Idle.");

    rig->board.hungUp = true;
    // Open now fails, so the hello wait is skipped. The pause count stays at the two from the
    // earlier hellos, and the box shows only the generic text.
    rig->board.openResult = 1;
    rig->board.openFailure = "Can't open /dev/ttyFAKE0: No such file or directory";
    EXPECT_FALSE(rig->connection.EnsureBoardConnected());
    EXPECT_FALSE(rig->connection.IsConnected());
    EXPECT_EQ(rig->ui.sleeps, 2) << "no hello wait for a port that cannot be opened";
    ASSERT_TRUE(rig->ui.LastMessage());
    EXPECT_EQ(rig->ui.LastMessage()->text, "Can't open port!");
    // The path and the reason go to standard error beside the box, which names neither.
    EXPECT_EQ(rig->ui.notes, std::vector<std::string>{"Can't open /dev/ttyFAKE0: No such file or directory"});
}

} // namespace
} // namespace fenro::test
