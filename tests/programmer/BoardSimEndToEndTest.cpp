// The whole programmer logic, with the real serial link, against the virtual board on a pseudo-terminal.
// Ticks are driven here with a short pause: the engine counts ticks, not time.
#include "FakeWindow.h"
#include "SimProcess.h"

#include "buffer/Crc32.h"
#include "session/ProgrammerSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fenro::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

class BoardSimEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("fenro-e2e-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        m_sim = std::make_unique<SimProcess>(FENRO_BOARD_SIM_PATH, (m_dir / "sim.err").string());
        // Real pauses where the program blocks (hello, erase); ticks are driven by RunToIdle.
        ui.onSleep = [] { std::this_thread::sleep_for(10ms); };
    }

    void TearDown() override {
        session.reset();
        m_sim.reset();
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    std::string WriteImage(const std::string& name, const Bytes& bytes) {
        const fs::path path = m_dir / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    void StartBoard(const std::vector<std::string>& args) {
        ASSERT_TRUE(m_sim->Start(args)) << m_sim->Stderr();
        ui.portName = m_sim->Port();
        session =
            std::make_unique<ProgrammerSession>(ui, PortList("/nonexistent-fenro-sysfs", m_sim->Port()));
        session->Ports().Scan();
        ASSERT_EQ(session->Ports().Count(), 1);
    }

    // The window's timer, faster: one tick per millisecond until the operation ends.
    void RunToIdle() {
        const auto deadline = std::chrono::steady_clock::now() + 240s;
        while (session->Engine().IsRunning()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the operation never ended";
            session->Engine().Tick();
            std::this_thread::sleep_for(1ms);
        }
    }

    std::string LastText() const { return ui.LastMessage() ? ui.LastMessage()->text : std::string(); }

    FakeWindow ui;
    std::unique_ptr<ProgrammerSession> session;

private:
    fs::path m_dir;
    std::unique_ptr<SimProcess> m_sim;
};

TEST_F(BoardSimEndToEnd, BurnK556RT4ThenReadItBackAndCompare) {
    StartBoard({});
    Bytes image(256);
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>((i * 5 + 3) & 0x0F); // four bits wide
    }
    std::copy(image.begin(), image.end(), session->Buffer().Bytes().begin());
    std::vector<CommandRecord> records;
    session->SetCommandObserver([&](const CommandRecord& record) { records.push_back(record); });

    ui.messageAnswers = {IDYES};
    session->BurnDevice();
    RunToIdle();
    EXPECT_EQ(LastText(), "Burn process complete!");
    EXPECT_EQ(session->Engine().LastOutcome(), Outcome::Success);

    session->Buffer().Fill(0xEE);
    session->ReadDevice();
    RunToIdle();
    EXPECT_EQ(session->Engine().LastOutcome(), Outcome::Success);
    EXPECT_EQ(ui.view, image);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), session->Buffer().Bytes().begin()));

    session->CompareDevice();
    RunToIdle();
    EXPECT_EQ(LastText(), "Compare process complete! \n ROM content match Buffer.");
    EXPECT_EQ(ui.LastMessage()->caption, "Compapre ROM vs Buffer");

    // Each operation's record comes at its end, with its box's text and the CRC-32 of the bytes concerned.
    ASSERT_EQ(records.size(), 3u);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Device: Burn from Buffer", "Burn process complete!"},
        {"Device: Read to buffer", "complete"},
        {"Device: Compare to buffer", "Compare process complete! \n ROM content match Buffer."}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].command, expected[i].first);
        EXPECT_EQ(records[i].outcomeText, expected[i].second);
        EXPECT_EQ(records[i].target, ui.portName.value());
        EXPECT_EQ(records[i].crc32, Crc32::Of(image));
    }
}

// A file that reached past the device makes the burn ask first; a device read refills the buffer, and
// with it that question goes.
TEST_F(BoardSimEndToEnd, ADeviceReadEndsTheQuestionAboutTheLastLoadsRange) {
    StartBoard({});
    ui.romTypeIndex = 1; // K556RT5, 512 bytes
    ui.fileAnswers.push_back(WriteImage("big.bin", Bytes(1024, 0x5A)));
    ASSERT_EQ(session->ReadFileToBuffer(), Outcome::Success);

    ui.messages.clear();
    EXPECT_EQ(session->BurnDevice(), Outcome::Cancelled); // no answers: No to the range question
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Burn");

    session->ReadDevice();
    RunToIdle();
    ASSERT_EQ(session->Engine().LastOutcome(), Outcome::Success);
    ui.messages.clear();
    EXPECT_EQ(session->BurnDevice(), Outcome::Cancelled);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Sure?");
}

// The 2716 only turns bits from 1 to 0: a cell that needs a 1 back is refused, as is a cell the board is
// told to fail.
TEST_F(BoardSimEndToEnd, BurnOf2716FailsAtTheRefusedAddress) {
    struct Case {
        const char* name;
        std::uint16_t programmed; // address already holding 0x00 on the chip
        std::vector<std::string> extra;
        const char* text;
    };
    const Case cases[] = {
        {"a cell that needs a 1 back", 0x0123, {}, "Burn failed at address = 0123"},
        {"the board fails a cell", 0x07FF, {"--fail-burn-at", "0x0040"}, "Burn failed at address = 0040"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes chip(2048, 0xFF);
        chip[c.programmed] = 0x00;
        std::vector<std::string> args{"--image", "2=" + WriteImage("chip.bin", chip)};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        StartBoard(args);
        ui.romTypeIndex = 2;
        session->Buffer().Fill(0xF0); // every cell needs only 1-to-0 changes, but 0x00 -> 0xF0 does not
        ui.messageAnswers = {IDYES};
        session->BurnDevice();
        RunToIdle();
        EXPECT_EQ(LastText(), c.text);
        EXPECT_EQ(ui.LastMessage()->caption, "BURN");
        EXPECT_EQ(session->Engine().LastOutcome(), Outcome::Mismatch);
        TearDown();
        SetUp();
    }
}

TEST_F(BoardSimEndToEnd, EraseAT28C16ThenBlankCheckPasses) {
    Bytes chip(2048);
    for (std::size_t i = 0; i < chip.size(); ++i) {
        chip[i] = static_cast<std::uint8_t>(i);
    }
    StartBoard({"--image", "4=" + WriteImage("chip.bin", chip)});
    ui.romTypeIndex = 4;

    session->BlankCheck();
    RunToIdle();
    EXPECT_EQ(LastText(), "Blank check failed at address 0x0000: Blank = 0xFF ROM = 0x00");

    ui.messageAnswers = {IDYES};
    EXPECT_EQ(session->Erase(), Outcome::Success);
    EXPECT_EQ(LastText(), "ERASE process completed!");

    session->BlankCheck();
    RunToIdle();
    EXPECT_EQ(LastText(), "Blank check process complete! \n ROM is empty.");
    EXPECT_EQ(session->Engine().LastOutcome(), Outcome::Success);
}

TEST_F(BoardSimEndToEnd, FaultsEndWithTheirMessages) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool erase; // else a read of the AT28C16
        Outcome outcome;
        const char* text;
    };
    const Case cases[] = {
        {"erase refused", {"--erase-fail"}, true, Outcome::Mismatch, "ERASE process failed!"},
        {"erase too slow",
         {"--erase-ms", "6000"},
         true,
         Outcome::Timeout,
         "ERASE process terminated due to timeout!"},
        {"silent board", {"--silent"}, true, Outcome::NoBoard, "Board not found!"},
        {"a read gets no answer",
         {"--drop-read-at", "0x0010"},
         false,
         Outcome::Timeout,
         "Operation terminated!!!"},
        {"adapter unplugged during a read",
         {"--hang-up-after", "20"},
         false,
         Outcome::Timeout,
         "Operation terminated!!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartBoard(c.args);
        ui.romTypeIndex = 4;
        ui.messageAnswers = {IDYES};
        if (c.erase) {
            EXPECT_EQ(session->Erase(), c.outcome);
        } else {
            session->ReadDevice();
            RunToIdle();
            EXPECT_EQ(session->Engine().LastOutcome(), c.outcome);
            EXPECT_TRUE(ui.view.empty());
        }
        EXPECT_EQ(LastText(), c.text);
        TearDown();
        SetUp();
    }
}

// The adapter is unplugged during a read: that read still ends by its time-out, but the dead link is not
// reused: the next command finds the board disconnected, and the port, gone for good, cannot be opened.
TEST_F(BoardSimEndToEnd, AfterAHangUpTheNextCommandOpensThePortAfresh) {
    StartBoard({"--hang-up-after", "20"});
    session->ReadDevice();
    RunToIdle();
    ASSERT_EQ(session->Engine().LastOutcome(), Outcome::Timeout);
    EXPECT_TRUE(session->Link().HungUp());

    const int sleepsBefore = ui.sleeps;
    const std::size_t messagesBefore = ui.messages.size();
    session->ReadDevice();
    EXPECT_FALSE(session->Engine().IsRunning());
    ASSERT_EQ(ui.messages.size(), messagesBefore + 1);
    EXPECT_EQ(LastText(), "Can't open port!");
    EXPECT_EQ(ui.LastMessage()->caption, "I/O port");
    EXPECT_EQ(ui.sleeps, sleepsBefore) << "no hello wait on a port that is gone";
    EXPECT_FALSE(session->Connection().IsConnected());
    EXPECT_FALSE(session->Link().IsOpen());
}

} // namespace
} // namespace fenro::test
