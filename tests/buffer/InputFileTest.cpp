/*
 * Tests how InputFile::Open treats a named pipe compared with a regular file. With a pipe whose
 * writer has not yet written, Open hands the descriptor to the caller's wait callback and returns
 * whatever code that callback returns. With no callback, Open returns EAGAIN. A regular file, even
 * an empty one, opens without the callback ever being called. WaitReadable is the callback that
 * actually waits.
 */
#include "platform/InputFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fenro::test {
namespace {

using namespace std::chrono_literals;

// Polls the one descriptor for up to 10000 ms and returns 0 only when poll reports it ready; a
// time-out, an error or an interruption all give ETIMEDOUT, so the callback returns 0 or an error
// code.
int WaitReadable(int fd) {
    pollfd ready{fd, POLLIN, 0};
    return ::poll(&ready, 1, 10000) == 1 ? 0 : ETIMEDOUT;
}

// A writer that comes late: the pipe must not read as an empty file in the meantime.
TEST(InputFile, APipeIsReadOnlyOnceItsWriterHasWritten) {
    TempDir dir;
    const std::string pipe = dir / "late.bin";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The writer waits 100 ms before it even opens the pipe, so Open runs while no data is there
    // and has to call the wait callback, which the waits counter proves.
    std::thread writer([&] {
        std::this_thread::sleep_for(100ms);
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::write(fd, "firmware", 8), 8);
        ::close(fd);
    });
    InputFile file;
    int waits = 0;
    const int opened = file.Open(pipe, [&](int fd) {
        ++waits;
        return WaitReadable(fd);
    });
    std::uint8_t bytes[16] = {};
    int error = 0;
    // Reads only after a successful Open; otherwise got is -1, so the size assertion fails instead
    // of reading from an unopened file.
    const std::ptrdiff_t got = opened == 0 ? file.ReadFull(bytes, &error) : -1;
    // Joined before the checks, because ASSERT_EQ can end the test early, and a std::thread
    // destroyed while still joinable calls std::terminate.
    writer.join();

    EXPECT_EQ(opened, 0);
    EXPECT_GE(waits, 1);
    EXPECT_TRUE(file.IsPipe());
    ASSERT_EQ(got, 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 8), "firmware");
}

TEST(InputFile, APipeWithNothingWrittenIsRefusedOrGivenUp) {
    TempDir dir;
    const std::string pipe = dir / "idle.bin";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    InputFile file;
    // Without a callback Open cannot wait and reports EAGAIN; with a callback, its own code
    // (ECANCELED here) comes back unchanged.
    EXPECT_EQ(file.Open(pipe), EAGAIN) << "a caller that cannot wait is told so";
    EXPECT_EQ(file.Open(pipe, [](int) { return ECANCELED; }), ECANCELED) << "the wait was given up";

    // A regular file never waits, even when empty.
    TempDir::Write(dir / "empty.bin", "");
    // ADD_FAILURE inside the callback marks the test failed if a regular file ever waits.
    EXPECT_EQ(file.Open(dir / "empty.bin",
                        [](int) {
                            ADD_FAILURE();
                            return EAGAIN;
                        }),
              0);
    EXPECT_FALSE(file.IsPipe());
    EXPECT_EQ(file.Length(), 0u);
}

} // namespace
} // namespace fenro::test
