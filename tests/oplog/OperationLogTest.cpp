/*
 * Tests OperationLog: how a CommandRecord becomes one line of '|'-separated fields, that Add keeps
 * each line in memory, appends it to the file and passes it to a listener, and that the file
 * rotates to a single ".1" copy near kRotateSize. It also checks that a file which cannot be
 * written, or is locked by another open file, never stops lines from being kept. The last test
 * checks how the default path comes from a state folder or a home folder.
 */
#include "oplog/OperationLog.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fenro::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file in binary as one string, so the tests can compare exact contents,
    // newlines included.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OperationLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("fenro-oplog-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is removed first, so nothing left from an earlier run with the same process
        // id and test name counts.
        fs::remove_all(dir);
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing in teardown.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // A record with every field set; its outcome text holds a newline so that the tests can check
    // how the line joins it.
    static CommandRecord Record() {
        CommandRecord record;
        record.command = "Device: Compare to buffer";
        record.romType = "K556RT4";
        record.target = "ttyUSB0";
        record.outcome = Outcome::Success;
        record.outcomeText = "Compare process complete! \n ROM content match Buffer.";
        record.duration = std::chrono::milliseconds(2614);
        record.crc32 = 0x1A2B3C4D;
        return record;
    }

    fs::path dir;
};

TEST_F(OperationLogTest, LineHoldsEveryFieldOnOneLine) {
    const std::string line = OperationLog::FormatLine("Fenro", Record());
    // The newline and the spaces around it become a single space, 2614 ms shows as "2.61 s", and
    // the CRC shows as eight uppercase hex digits after "CRC-32".
    EXPECT_TRUE(
        std::regex_match(line, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \| Fenro \| )"
                                          R"(Device: Compare to buffer \| K556RT4 \| ttyUSB0 \| )"
                                          R"(Compare process complete! ROM content match Buffer\. \| )"
                                          R"(2\.61 s \| CRC-32 1A2B3C4D)")))
        << line;

    CommandRecord none = Record();
    none.romType.clear();
    none.target.clear();
    none.crc32.reset();
    none.duration = std::chrono::milliseconds(5);
    const std::string bare = OperationLog::FormatLine("fenro-cli", none);
    // An empty ROM type and target each show as "-"; with no CRC the line ends at the duration,
    // and 5 ms shows as "0.00 s".
    EXPECT_NE(bare.find(" | - | - | "), std::string::npos) << bare;
    EXPECT_TRUE(bare.ends_with(" | 0.00 s")) << bare;
}

TEST_F(OperationLogTest, LinesGoToTheFileAndStayForThisRun) {
    // The "state" folder does not exist yet, so Add must create it before writing.
    OperationLog log("Fenro", (dir / "state" / "operations.log").string());
    std::vector<std::string> told;
    log.SetListener([&](const std::string& line) { told.push_back(line); });
    log.Add(Record());
    log.Add(Record());
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(told, log.Lines());
    EXPECT_EQ(Slurp(dir / "state" / "operations.log"), log.Lines()[0] + '\n' + log.Lines()[1] + '\n');

    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
    // Clear empties the in-memory list only; the file keeps its lines.
    EXPECT_FALSE(Slurp(dir / "state" / "operations.log").empty()) << "Clear empties the window's list only";
}

TEST_F(OperationLogTest, RotatesPastOneMebibyteKeepingOneOlderCopy) {
    fs::create_directories(dir);
    const fs::path path = dir / "operations.log";
    // The file starts 10 bytes short of kRotateSize, and one record line is longer than that, so
    // the first Add rotates: the full file replaces "oldest" as ".1", and the line starts a new
    // file.
    const std::string old(OperationLog::kRotateSize - 10, 'o');
    std::ofstream(path.string() + ".1") << "oldest";
    std::ofstream(path) << old;

    OperationLog log("Fenro", path.string());
    log.Add(Record());
    EXPECT_EQ(Slurp(path.string() + ".1"), old) << "the full file became the older copy, the oldest went";
    EXPECT_EQ(Slurp(path), log.Lines().back() + '\n');
    EXPECT_FALSE(fs::exists(path.string() + ".2"));
}

TEST_F(OperationLogTest, AnUnwritableLogChangesNothingElse) {
    fs::create_directories(dir);
    std::ofstream(dir / "plain") << "a file where the log's folder should be";
    // The pipe has no reader, and the log must give up on it rather than wait.
    ASSERT_EQ(::mkfifo((dir / "fifo.log").c_str(), 0600), 0);
    // A folder that cannot be made, and a pipe with no reader, which must not hold the command up.
    for (const fs::path& path : {dir / "plain" / "operations.log", dir / "fifo.log"}) {
        SCOPED_TRACE(path.string());
        OperationLog log("Fenro", path.string());
        log.Add(Record());
        EXPECT_EQ(log.Lines().size(), 1u);
        // The line is still kept in memory, and FileWritable reports that the file could not be
        // written.
        EXPECT_FALSE(log.FileWritable());
    }
}

// A lock another program keeps (a stopped Fenro) holds no line up: each goes in without it, one warning
// says so, and the file is not rotated until the lock is free again.
TEST_F(OperationLogTest, ALockKeptByAnotherProgramHoldsNoLineUp) {
    fs::create_directories(dir);
    const fs::path path = dir / "operations.log";
    const std::string old(OperationLog::kRotateSize - 10, 'o');
    std::ofstream(path) << old;
    // A lock of another open file counts as another program's.
    const int holder = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    OperationLog log("fenro-cli", path.string());
    std::vector<std::string> warnings;
    log.SetWarning([&](const std::string& text) { warnings.push_back(text); });
    log.Add(Record());
    log.Add(Record());
    // Both lines go in without the lock and the file still counts as writable; it is not rotated
    // though it passes the limit, and one warning covers both Adds.
    EXPECT_TRUE(log.FileWritable());
    EXPECT_EQ(Slurp(path), old + log.Lines()[0] + '\n' + log.Lines()[1] + '\n')
        << "not rotated by a non-holder";
    EXPECT_FALSE(fs::exists(path.string() + ".1"));
    EXPECT_EQ(warnings,
              std::vector<std::string>{"the operation log " + path.string() +
                                       " is locked by another program: lines are added without the lock"});

    ::close(holder);
    // With the lock free, this Add takes it and rotates: ".1" gets the old text plus the two
    // earlier lines, the file keeps only the third line, and no new warning is given.
    log.Add(Record());
    EXPECT_EQ(Slurp(path.string() + ".1"), old + log.Lines()[0] + '\n' + log.Lines()[1] + '\n');
    EXPECT_EQ(Slurp(path), log.Lines()[2] + '\n');
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(OperationLogTest, DefaultPathFollowsTheBaseDirectoryRules) {
    // An absolute state folder gets "Fenro/operations.log"; a null, empty or relative one falls
    // back to the home folder's ".local/state", and with neither folder given the path is empty.
    EXPECT_EQ(OperationLog::DefaultPath("/x/state", "/home/u"), "/x/state/Fenro/operations.log");
    EXPECT_EQ(OperationLog::DefaultPath(nullptr, "/home/u"), "/home/u/.local/state/Fenro/operations.log");
    EXPECT_EQ(OperationLog::DefaultPath("", "/home/u"), "/home/u/.local/state/Fenro/operations.log");
    EXPECT_EQ(OperationLog::DefaultPath("relative", "/home/u"), "/home/u/.local/state/Fenro/operations.log");
    EXPECT_EQ(OperationLog::DefaultPath(nullptr, nullptr), "");
}

} // namespace
} // namespace fenro::test
