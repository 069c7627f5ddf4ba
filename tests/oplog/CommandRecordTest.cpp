// The records a session gives for its commands, without a board: the start failures, the questions
// answered No and the file commands.
#include "FakeWindow.h"

#include "buffer/Crc32.h"
#include "session/CommandRecorder.h"
#include "session/ProgrammerSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fenro::test {
namespace {

namespace fs = std::filesystem;
using Kind = CommandRecord::Kind;

// Each test gets its own temporary folder, named by process id and test name, and a session whose
// observer appends every record, so a test can count the records a command gave.
class CommandRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("fenro-records-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        session.SetCommandObserver([this](const CommandRecord& record) { records.push_back(record); });
    }
    void TearDown() override { fs::remove_all(dir); }

    FakeWindow ui;
    // The port list reads a folder that does not exist, so the device commands that reach the port
    // search end with NoBoard.
    ProgrammerSession session{ui, PortList("/nonexistent-fenro-sysfs", "")}; // no port at all
    std::vector<CommandRecord> records;
    fs::path dir;
};

TEST_F(CommandRecordTest, DeviceCommandsThatEndAtTheirStart) {
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so each converts to this plain function
        // pointer.
        void (*run)(ProgrammerSession&);
        const char* command;
        Outcome outcome;
        const char* text;
    };
    const Case cases[] = {
        {"read, no port", [](ProgrammerSession& s) { s.ReadDevice(); }, "Device: Read to buffer",
         Outcome::NoBoard, "No ports find to connect board!"},
        {"burn answered No", [](ProgrammerSession& s) { s.BurnDevice(); }, "Device: Burn from Buffer",
         Outcome::Cancelled, "cancelled"},
        {"erase answered No", [](ProgrammerSession& s) { s.Erase(); }, "Device: Erase", Outcome::Cancelled,
         "cancelled"},
        {"restart, no port", [](ProgrammerSession& s) { s.RestartProgrammator(); },
         "Device: Restart Programmator", Outcome::NoBoard, "No ports find to connect board!"},
        // Commands of several operations: one record each, naming the steps the type takes.
        {"checked burn answered No",
         [](ProgrammerSession& s) {
             s.BurnDevice({false, true, true});
         },
         "Device: Burn from Buffer (check, burn, verify)", Outcome::Cancelled, "cancelled"},
        {"auto program, no port",
         [](ProgrammerSession& s) {
             s.AutoProgramDevice(0, {true, true, false});
         },
         "Device: Auto program (check, burn)", Outcome::NoBoard, "No ports find to connect board!"},
        {"list differences, no port", [](ProgrammerSession& s) { s.ListDifferences(); },
         "Device: List differences", Outcome::NoBoard, "No ports find to connect board!"},
        {"verified read, no port", [](ProgrammerSession& s) { s.VerifiedReadDevice(3); },
         "Device: Verified read (3 reads)", Outcome::NoBoard, "No ports find to connect board!"},
    };
    // Each command must give exactly one Device record with its ROM type and target filled in, and
    // no CRC, since no bytes were read or written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.clear();
        c.run(session);
        ASSERT_EQ(records.size(), 1u);
        const CommandRecord& record = records.front();
        EXPECT_EQ(record.kind, Kind::Device);
        EXPECT_EQ(record.command, c.command);
        EXPECT_EQ(record.romType, "K556RT4");
        EXPECT_EQ(record.target, "ttyFAKE0");
        EXPECT_EQ(record.outcome, c.outcome);
        EXPECT_EQ(record.outcomeText, c.text);
        EXPECT_FALSE(record.crc32) << "no bytes were concerned";
    }
    // None of the commands that ended at their start left the engine running.
    EXPECT_FALSE(session.Engine().IsRunning());
}

TEST_F(CommandRecordTest, FileLoadNamesTheFileInFullWithTheCrcOfItsBytes) {
    const std::vector<std::uint8_t> bytes{0x01, 0x02, 0xFE, 0x7F, 0x00};
    // Writes the five bytes to image.bin in the test's own folder.
    std::ofstream(dir / "image.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const fs::path cwd = fs::current_path();
    // The chooser answer "image.bin" is relative, so the working directory moves to the folder for
    // the read and is put back afterwards; the record still names the file by its full path.
    fs::current_path(dir);
    ui.fileAnswers.push_back("image.bin");
    EXPECT_EQ(session.ReadFileToBuffer(), Outcome::Success);
    fs::current_path(cwd);

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, Kind::FileLoad);
    EXPECT_EQ(records[0].command, "File: Read to Buffer");
    EXPECT_EQ(records[0].target, (dir / "image.bin").string());
    EXPECT_EQ(records[0].outcomeText, "complete");
    EXPECT_EQ(records[0].crc32, Crc32::Of(bytes));

    // Without the chooser: the given file, and the same record.
    records.clear();
    // The given file is read without the chooser, so fileRequests still holds only the one request
    // from the first read.
    EXPECT_EQ(session.ReadGivenFileToBuffer((dir / "image.bin").string()), Outcome::Success);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].target, (dir / "image.bin").string());
    EXPECT_EQ(records[0].crc32, Crc32::Of(bytes));
    EXPECT_TRUE(ui.fileRequests.size() == 1u) << "the given file needs no chooser";
}

TEST_F(CommandRecordTest, FileCommandsEndWithTheirBoxOrNotAtAll) {
    // A closed chooser is no command.
    EXPECT_EQ(session.ReadFileToBuffer(), Outcome::Cancelled);
    EXPECT_TRUE(records.empty());

    // A missing file ends in FileError with one record that carries the open failure's text and no
    // CRC.
    EXPECT_EQ(session.ReadGivenFileToBuffer((dir / "gone.bin").string()), Outcome::FileError);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].outcomeText, "Can't open source file!");
    EXPECT_FALSE(records[0].crc32);

    // The queued answer is the file the buffer is written to, and it becomes the FileWrite
    // record's target.
    ui.fileAnswers.push_back((dir / "out.bin").string());
    EXPECT_EQ(session.WriteBufferToFile(), Outcome::Success);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].kind, Kind::FileWrite);
    EXPECT_EQ(records[1].target, (dir / "out.bin").string());
    EXPECT_EQ(records[1].outcomeText, "File write done!");
}

// The recorder stands between every command and the window: a call it does not pass on would reach the
// interface's default instead (a note printed without the program's name, a Differences dialog never
// shown).
TEST(CommandRecorder, PassesOnTheCallsThatHaveADefault) {
    FakeWindow ui;
    CommandRecorder recorder(ui);
    // Both calls go through the recorder and must reach the window: the note arrives word for word
    // and one Differences table arrives.
    recorder.Note("Can't open x: No such file or directory");
    recorder.ShowDifferences(DifferenceTable{});
    EXPECT_EQ(ui.notes, std::vector<std::string>{"Can't open x: No such file or directory"});
    EXPECT_EQ(ui.differenceTables.size(), 1u);
}

} // namespace
} // namespace fenro::test
