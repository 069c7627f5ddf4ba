// fenro-cli interrupted (Ctrl+C, SIGTERM, SIGHUP, SIGKILL) and fed odd files, against the virtual board.

#include "BoardSimFixture.h"
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fenro::cli::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

class CliInterrupt : public BoardSimFixture {
protected:
    std::string ReadText(const std::string& name) const {
        std::ifstream file(Path(name));
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Dir())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    std::vector<std::string> Cli(std::vector<std::string> args) const {
        args.insert(args.begin(), {FENRO_CLI_PATH, "--port", Port()});
        return args;
    }
};

// A program killed with the port open left its exclusive flag on the tty, which the board still holds:
// every later open by an ordinary user failed until root opened the port.
TEST_F(CliInterrupt, ASignalDuringAReadClosesThePortSoAnOrdinaryUserCanUseIt) {
    WriteFile("image.bin", Pattern(8192));
    StartBoard({"--image", "5=" + Path("image.bin")});
    const struct {
        int signal;
        int status;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
    for (const auto& c : cases) {
        SCOPED_TRACE(strsignal(c.signal));
        const std::size_t before = Requests().size();
        ChildProcess read(Cli({"--quiet", "--type", "5", "read", Path("out.bin")}));
        ASSERT_TRUE(WaitForRequests(before + 100));
        bool exited = false;
        EXPECT_EQ(read.Signal(c.signal, &exited), c.status);
        EXPECT_TRUE(exited) << "ended by the signal itself, not through its close path";
        EXPECT_FALSE(fs::exists(Path("out.bin")));

        // Root may open an exclusive tty, so the next read runs as the user nobody (all its ids, so that it
        // is an ordinary process in every respect) on a port and folder opened to everyone.
        std::vector<std::string> args = Cli({"--quiet", "--type", "0", "read", Path("small.bin")});
        if (::geteuid() == 0) {
            if (!fs::exists("/usr/bin/setpriv")) {
                GTEST_SKIP() << "no setpriv (util-linux) to run as an ordinary user";
            }
            ::chmod(Port().c_str(), 0666);
            fs::permissions(Dir(), fs::perms::all);
            args.insert(args.begin(),
                        {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
        }
        const auto again = ChildProcess::Run(args);
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(ReadFile("small.bin").size(), 256u);
        fs::remove(Path("small.bin"));
    }
}

// Each wait of the program looks for the request: the hello on a board that never answers, and a burn from
// a pipe whose writer never comes. Nothing is sent after the signal, and no failure is reported for it.
TEST_F(CliInterrupt, ASignalEndsEveryWaitThroughTheNormalPath) {
    ASSERT_EQ(::mkfifo(Path("pipe.bin").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::vector<std::string> args;
        std::size_t requests; // at most
    };
    const Case cases[] = {
        {"hello on a silent board", {"--silent"}, {"--quiet", "blank"}, 1},
        {"pipe without a writer", {}, {"--quiet", "--yes", "--type", "0", "burn", Path("pipe.bin")}, 1},
        {"an answer that never comes", {"--drop-read-at", "0"}, {"--quiet", "--type", "0", "blank"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartBoard(c.board);
        ChildProcess cli(Cli(c.args), Path("err.txt"));
        std::this_thread::sleep_for(300ms);
        bool exited = false;
        EXPECT_EQ(cli.Signal(SIGINT, &exited), 130);
        EXPECT_TRUE(exited);
        EXPECT_EQ(ReadText("err.txt"), "");
        EXPECT_LE(Requests().size(), c.requests) << "nothing after the signal";
        StopBoard();
    }
}

// A pipe read as an empty file once burned 0xFF over the whole chip; now the writer is awaited.
TEST_F(CliInterrupt, BurnFromAPipeWaitsForItsWriterAndAnEmptyFileIsRefused) {
    const Bytes image = Pattern(512);
    ASSERT_EQ(::mkfifo(Path("pipe.bin").c_str(), 0600), 0);
    StartBoard({"--dump", "1=" + Path("dump.bin")});
    std::thread writer([&] {
        std::this_thread::sleep_for(300ms);
        // Only while a reader waits can a writer open the pipe; a reader that went away is not waited for.
        int fd = -1;
        for (int i = 0; i < 500 && fd < 0; ++i) {
            fd = ::open(Path("pipe.bin").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            std::this_thread::sleep_for(fd < 0 ? 10ms : 0ms);
        }
        ASSERT_GE(fd, 0) << "fenro-cli did not wait for the writer";
        ::fcntl(fd, F_SETFL, 0);
        EXPECT_EQ(::write(fd, image.data(), image.size()), static_cast<ssize_t>(image.size()));
        ::close(fd);
    });
    const auto burned = ChildProcess::Run(Cli({"--quiet", "--yes", "--type", "1", "burn", Path("pipe.bin")}));
    writer.join();
    EXPECT_EQ(burned.status, 0) << burned.err;
    const std::size_t afterBurn = Requests().size();

    WriteFile("empty.bin", {});
    for (const char* command : {"burn", "compare"}) {
        SCOPED_TRACE(command);
        const auto r = ChildProcess::Run(Cli({"--yes", "--type", "1", command, Path("empty.bin")}));
        EXPECT_EQ(r.status, 74);
        EXPECT_NE(r.err.find(Path("empty.bin")), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("complete"), std::string::npos) << r.err;
    }
    StopBoard();
    EXPECT_EQ(Requests().size(), afterBurn) << "nothing was sent for an empty file";
    EXPECT_EQ(ReadFile("dump.bin"), image);
}

// A conversion killed half-way leaves neither a half-written output nor a hidden temporary file. The
// source is a pipe kept open, so the conversion is surely under way when the signal comes.
TEST_F(CliInterrupt, AConversionKilledHalfWayLeavesNoFile) {
    const struct {
        int signal;
        int status;
    } cases[] = {{SIGKILL, 128 + SIGKILL}, {SIGTERM, 143}};
    // A program that ends too early must fail the test, not kill it.
    std::signal(SIGPIPE, SIG_IGN);
    ASSERT_EQ(::mkfifo(Path("big.bin").c_str(), 0600), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(strsignal(c.signal));
        ChildProcess convert({FENRO_CLI_PATH, "--quiet", "bin2text", Path("big.bin")});
        const int writer = ::open(Path("big.bin").c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        const Bytes block = Pattern(1 << 20);
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(::write(writer, block.data(), block.size()), static_cast<ssize_t>(block.size()));
        }
        // The output has taken some of the text by now: the program's open files show how much.
        std::uint64_t written = 0;
        for (int i = 0; i < 1000 && written == 0; ++i) {
            std::error_code ignored;
            for (const auto& fd :
                 fs::directory_iterator("/proc/" + std::to_string(convert.Pid()) + "/fd", ignored)) {
                struct stat info {};
                if (::stat(fd.path().c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
                    written = static_cast<std::uint64_t>(info.st_size);
                }
            }
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_GT(written, 0u);
        EXPECT_EQ(convert.Signal(c.signal), c.status);
        ::close(writer);
        EXPECT_EQ(Names(), std::set<std::string>{"big.bin"});
    }
}

} // namespace
} // namespace fenro::cli::test
