// The toolkit-free side of the window: the menu table, the dispatcher and the pace host, driven with a
// recording window and a pseudo-terminal board, as a second window's toolkit would drive them.

#include "FakeWindow.h"
#include "PtyBoard.h"

#include "commands/CommandGate.h"
#include "commands/CommandId.h"
#include "commands/MenuTable.h"
#include "commands/PaceHost.h"
#include "commands/WindowCommands.h"
#include "session/ProgrammerSession.h"
#include "session/UnsavedEditsCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fenro::test {
namespace {

TEST(MenuTable, EveryItemHasItsOwnIdAndEveryCommandAHandler) {
    std::set<int> ids;
    for (const MenuItem& item : MenuTable::Items()) {
        SCOPED_TRACE(item.text);
        EXPECT_TRUE(ids.insert(item.id).second) << "id given twice";
        EXPECT_EQ(MenuTable::Find(item.id), &item);
        EXPECT_EQ(item.handler == nullptr, item.type == MenuItem::Type::Submenu);
        // Only a device command's operation is handed to the pace host.
        if (item.startsOperation) {
            EXPECT_EQ(item.popup, MenuItem::Popup::Device);
        }
    }
    EXPECT_EQ(MenuTable::Find(0), nullptr);
}

// The window's timer and fast pace runner as the pace host sees them, recording what it is told.
class FakeToolkit : public PaceHost::Toolkit {
public:
    bool ticks = true;
    bool takes = true; // the runner takes an operation offered
    bool active = false;
    bool throttled = false;
    std::vector<std::string> calls;

    void RunTicks(bool on) override { ticks = on; }
    bool TakeFast() override {
        calls.push_back("take");
        active = takes;
        return takes;
    }
    bool FastActive() const override { return active; }
    bool FastBusy() const override { return active; }
    void StopFast() override {
        calls.push_back("stop");
        active = false;
    }
    void AbandonFast() override { active = false; }
    void Throttle(bool on) override { throttled = on; }
};

class FakeHost : public WindowCommands::Host {
public:
    bool fastPace = false;
    bool editing = true;
    std::vector<int> saved;

    bool Checked(int id) const override { return id == ID_TOOLS_FAST_PACE && fastPace; }
    void SaveChecked(int id, bool) override { saved.push_back(id); }
    std::optional<AutoProgram::Steps> AskAutoProgram(int) override { return std::nullopt; }
    void ShowAbout() override {}
    void ShowOperationLog() override {}
    void ListPorts() override {}
    void BufferSaved(std::size_t) override {}
    void EnableEditing(bool enabled) override { editing = enabled; }
};

// A window without a toolkit: the session on a board that takes requests and never answers, so an
// operation runs until it is stopped.
class WindowCommandsTest : public ::testing::Test {
protected:
    WindowCommandsTest() {
        ui.portName = board.SlavePath();
        ui.onSleep = [this] { // as the window's own sleep: the board's answer has time to come back
            board.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        };
        session.Ports().Scan();
    }

    PtyBoard board;
    FakeWindow ui;
    ProgrammerSession session{ui, PortList("/nonexistent/sys/class/tty", board.SlavePath())};
    FakeToolkit toolkit;
    FakeHost host;
    CommandGate gate{[this] { return pace.Busy(); }};
    std::vector<bool> followed; // wasBurning of every step the editing followed
    PaceHost pace{session, gate, toolkit, [this] { return host.fastPace; },
                  [this](bool wasBurning) {
                      followed.push_back(wasBurning);
                      commands.EditingFollowsOperation(wasBurning);
                  }};
    UnsavedEditsCheck unsavedEdits{ui, [] { return false; }};
    WindowCommands commands{session, ui, unsavedEdits, gate, pace, host};
};

TEST_F(WindowCommandsTest, AtTheTickADeviceCommandGreysTheOthersAndStopEndsIt) {
    ASSERT_FALSE(board.SlavePath().empty());
    commands.Dispatch(ID_DEVICE_READ_TO_BUFFER);
    ASSERT_TRUE(session.Engine().IsRunning()) << ::testing::PrintToString(ui.events);
    EXPECT_TRUE(toolkit.calls.empty()) << "Fast pace is off: the tick drives it";
    EXPECT_TRUE(toolkit.ticks);
    EXPECT_FALSE(host.editing);
    EXPECT_TRUE(gate.Applied());

    const std::size_t messages = ui.messages.size();
    commands.Dispatch(ID_DEVICE_ERASE); // refused: it would pull the link from under the read
    commands.Dispatch(ID_TOOLS_RESCAN_SERIAL_PORTS);
    EXPECT_EQ(ui.messages.size(), messages);
    EXPECT_TRUE(session.Engine().IsRunning());

    commands.Dispatch(ID_DEVICE_STOP);
    EXPECT_FALSE(session.Engine().IsRunning());
    EXPECT_FALSE(gate.Applied());
    pace.Tick();
    EXPECT_TRUE(host.editing);
    commands.Dispatch(ID_DEVICE_STOP); // greyed now: nothing happens
    EXPECT_FALSE(session.Engine().IsRunning());
}

TEST_F(WindowCommandsTest, WithFastPaceTheRunnerDrivesTheOperationUntilItsEndingBringsTheTickBack) {
    ASSERT_FALSE(board.SlavePath().empty());
    host.fastPace = true;
    commands.Dispatch(ID_DEVICE_READ_TO_BUFFER);
    ASSERT_TRUE(session.Engine().IsRunning()) << ::testing::PrintToString(ui.events);
    ASSERT_EQ(toolkit.calls, std::vector<std::string>{"take"});
    EXPECT_FALSE(toolkit.ticks) << "the tick rests while the runner drives";
    EXPECT_TRUE(toolkit.throttled);
    EXPECT_TRUE(gate.Applied());

    followed.clear();
    pace.Tick(); // a tick that comes all the same leaves the runner's engine alone
    EXPECT_TRUE(followed.empty());

    commands.Dispatch(ID_DEVICE_STOP); // the runner stops it, not the tick's engine call
    EXPECT_EQ(toolkit.calls, (std::vector<std::string>{"take", "stop"}));
    session.StopOperation(); // what the runner's stop does to the engine
    pace.FastEnded();
    EXPECT_TRUE(toolkit.ticks);
    EXPECT_FALSE(toolkit.throttled);
    EXPECT_EQ(followed, std::vector<bool>{false});
    EXPECT_TRUE(host.editing);
    EXPECT_FALSE(gate.Applied());
    EXPECT_EQ(toolkit.calls.size(), 2u) << "nothing runs: nothing more for the runner";
}

TEST_F(WindowCommandsTest, CheckableItemsKeepTheirSettings) {
    commands.Dispatch(ID_TOOLS_FAST_PACE);
    commands.Dispatch(ID_TOOLS_VERIFY_AFTER_BURNING);
    EXPECT_EQ(host.saved, (std::vector<int>{ID_TOOLS_FAST_PACE, ID_TOOLS_CHECK_BEFORE_BURNING,
                                            ID_TOOLS_VERIFY_AFTER_BURNING}));
}

} // namespace
} // namespace fenro::test
