#include "serial/SerialLink.h"
#include "platform/posix/SerialLockFile.h"
#include "serial/ReceiveRing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/serial.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fenro {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A pseudo-terminal pair stands in for the board's port: the link opens the slave side by its path, the
// test plays the board on the master side. The test keeps its own slave descriptor open too, so bytes can
// wait at the port and the master stays usable while the link is closed.
class SerialLinkTest : public testing::Test {
protected:
    SerialLinkTest() : m_lockFolder(MakeLockFolder()), m_link(m_ring, m_lockFolder) {}

    static std::string MakeLockFolder() {
        char pattern[] = "/tmp/fenro-serial-lock-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return made != nullptr ? made : "/nonexistent-fenro-lock";
    }
    std::string LockPath() const { return m_lockFolder + "/" + SerialLockFile::LockName(m_slavePath); }

    void SetUp() override {
        ASSERT_EQ(::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr), 0) << "openpty";
        const char* name = ::ttyname(m_slave);
        ASSERT_NE(name, nullptr);
        m_slavePath = name;
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    }
    void TearDown() override {
        m_link.Close();
        if (m_master >= 0) {
            ::close(m_master);
        }
        ::close(m_slave);
        std::error_code ignored;
        std::filesystem::remove_all(m_lockFolder, ignored);
    }

    void BoardSends(const std::vector<std::uint8_t>& bytes) {
        ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // What the link sent, as far as it arrived within the wait.
    std::vector<std::uint8_t> BoardReceives(std::size_t expected, milliseconds wait = milliseconds(2000)) {
        std::vector<std::uint8_t> got;
        const auto deadline = Clock::now() + wait;
        while (got.size() < expected && Clock::now() < deadline) {
            pollfd pfd{m_master, POLLIN, 0};
            if (::poll(&pfd, 1, 20) > 0) {
                std::uint8_t buffer[256];
                const ssize_t n = ::read(m_master, buffer, sizeof buffer);
                if (n > 0) {
                    got.insert(got.end(), buffer, buffer + n);
                }
            }
        }
        return got;
    }

    bool WaitForCount(unsigned count, milliseconds wait = milliseconds(5000)) {
        const auto deadline = Clock::now() + wait;
        while (m_ring.Count() < count && Clock::now() < deadline) {
            std::this_thread::sleep_for(milliseconds(1));
        }
        return m_ring.Count() >= count;
    }

    std::vector<std::uint8_t> Drain() {
        std::vector<std::uint8_t> out;
        std::uint8_t byte = 0;
        while (m_ring.Get(byte) == 1) {
            out.push_back(byte);
        }
        return out;
    }

    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
    std::string m_lockFolder;
    ReceiveRing m_ring;
    SerialLink m_link;
};

TEST(SerialLinkPath, NameMapsToDevicePath) {
    EXPECT_EQ(SerialLink::PortPath("ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(SerialLink::PortPath("pts/3"), "/dev/pts/3");
    EXPECT_EQ(SerialLink::PortPath("/dev/pts/3"), "/dev/pts/3");
    EXPECT_EQ(SerialLink::PortPath(""), "/dev/");
}

TEST_F(SerialLinkTest, OpenCloseAndReopenCarryBytes) {
    ASSERT_EQ(m_link.Open(m_slavePath), 0);
    EXPECT_TRUE(m_link.IsOpen());
    BoardSends({0x5A, 0x01});
    ASSERT_TRUE(WaitForCount(2));
    EXPECT_EQ(Drain(), (std::vector<std::uint8_t>{0x5A, 0x01}));

    BoardSends({0x77});
    ASSERT_TRUE(WaitForCount(1));
    const auto start = Clock::now();
    m_link.Close();
    EXPECT_LT(Clock::now() - start, milliseconds(2000)) << "Close must not wait for anything but the reader";
    EXPECT_FALSE(m_link.IsOpen());
    EXPECT_EQ(m_ring.Count(), 0u);
    m_link.Close(); // closing a closed link only empties the ring
    EXPECT_FALSE(m_link.IsOpen());

    // Opening an open link first closes it.
    ASSERT_EQ(m_link.Open(m_slavePath), 0);
    ASSERT_EQ(m_link.Open(m_slavePath), 0);
    BoardSends({0x42});
    ASSERT_TRUE(WaitForCount(1));
    EXPECT_EQ(Drain(), std::vector<std::uint8_t>{0x42});
}

TEST_F(SerialLinkTest, FailedOpenLeavesLinkClosedAndRingEmpty) {
    char fileTemplate[] = "/tmp/fenro-not-a-tty-XXXXXX";
    const int file = ::mkstemp(fileTemplate);
    ASSERT_GE(file, 0);
    ::close(file);
    const std::uint8_t stale[] = {1, 2, 3};

    // Each failure names the path tried and the reason, for the line beside "Can't open port!".
    const std::pair<std::string, std::string> cases[] = {
        {"fenro-no-such-port", "Can't open /dev/fenro-no-such-port: No such file or directory"},
        {"./t.port", "Can't open /dev/./t.port: No such file or directory"},
        {"", "Can't open /dev/: Is a directory"},
        {fileTemplate, std::string("Can't open ") + fileTemplate + ": Inappropriate ioctl for device"},
    };
    for (const auto& [name, failure] : cases) {
        SCOPED_TRACE("port name '" + name + "'");
        ASSERT_EQ(m_link.Open(m_slavePath), 0); // a failed open also ends the link that was open
        EXPECT_EQ(m_link.OpenFailure(), "");
        m_ring.Put(stale, 3);
        EXPECT_EQ(m_link.Open(name), 1);
        EXPECT_EQ(m_link.OpenFailure(), failure);
        EXPECT_FALSE(m_link.IsOpen());
        EXPECT_EQ(m_ring.Count(), 0u);
        EXPECT_EQ(m_link.Write(stale, 3), 1);
    }
    ::unlink(fileTemplate);
}

TEST_F(SerialLinkTest, SecondOpenOfSamePortIsRefused) {
    ASSERT_EQ(m_link.Open(m_slavePath), 0);
    ReceiveRing otherRing;
    SerialLink other(otherRing);
    EXPECT_EQ(other.Open(m_slavePath), 1);
    EXPECT_FALSE(other.IsOpen());
    EXPECT_EQ(other.OpenFailure(),
              "Can't open " + m_slavePath + ": in use by another program, which holds it locked");

    // The first link is unharmed, and once it closes the port is free again.
    BoardSends({0x10});
    ASSERT_TRUE(WaitForCount(1));
    m_link.Close();
    EXPECT_EQ(other.Open(m_slavePath), 0);
}

TEST_F(SerialLinkTest, BytesWaitingBeforeOpenNeverReachTheRing) {
    termios raw{}; // a port left in raw mode, so the bytes are readable without a line end
    ASSERT_EQ(::tcgetattr(m_slave, &raw), 0);
    ::cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(m_slave, TCSANOW, &raw), 0);
    BoardSends({0xAA, 0xBB, 0xCC});
    pollfd pfd{m_slave, POLLIN, 0}; // make sure they really wait at the port
    ASSERT_EQ(::poll(&pfd, 1, 2000), 1);

    ASSERT_EQ(m_link.Open(m_slavePath), 0);
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_EQ(m_ring.Count(), 0u);
    BoardSends({0x5A});
    ASSERT_TRUE(WaitForCount(1));
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(Drain(), std::vector<std::uint8_t>{0x5A});
}

// Every byte value passes untouched, 0x11/0x13 (XON/XOFF; a fresh pseudo-terminal has IXON set), CR, LF,
// ^C and ^D included, and no read asks for more than 256 bytes.
TEST_F(SerialLinkTest, BurstArrivesCompleteAndInOrder) {
    ASSERT_EQ(m_link.Open(m_slavePath), 0);
    std::vector<std::uint8_t> burst(600);
    for (std::size_t i = 0; i < burst.size(); ++i) {
        burst[i] = static_cast<std::uint8_t>(i);
    }
    BoardSends(burst);
    ASSERT_TRUE(WaitForCount(600)) << "got " << m_ring.Count();
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(Drain(), burst);
    EXPECT_GT(m_link.LargestReadRequest(), 0u);
    EXPECT_LE(m_link.LargestReadRequest(), 256u);
}

// The board's line: 115200, 8 data bits, 2 stop bits, no parity check, raw. Parity generation and hardware
// flow control are the port's own and stay.
TEST_F(SerialLinkTest, OpenSetsBoardLineAndKeepsPortsParityAndHandshake) {
    termios before{};
    ASSERT_EQ(::tcgetattr(m_slave, &before), 0);
    before.c_cflag = (before.c_cflag & ~tcflag_t{CSIZE | CLOCAL}) | CS7 | PARENB | PARODD | CRTSCTS;
    before.c_iflag |= INPCK | ISTRIP | ICRNL | IXON | IXOFF | IXANY;
    before.c_oflag |= OPOST | ONLCR;
    ::cfsetispeed(&before, B9600);
    ::cfsetospeed(&before, B9600);
    ASSERT_EQ(::tcsetattr(m_slave, TCSANOW, &before), 0);
    ASSERT_EQ(::tcgetattr(m_slave, &before), 0); // a pseudo-terminal turns parity off by itself
    const tcflag_t kept = before.c_cflag & (PARENB | PARODD | CRTSCTS);
    ASSERT_NE(kept, 0u);

    ASSERT_EQ(m_link.Open(m_slavePath), 0);
    termios after{};
    ASSERT_EQ(::tcgetattr(m_slave, &after), 0);
    EXPECT_EQ(::cfgetispeed(&after), B115200);
    EXPECT_EQ(::cfgetospeed(&after), B115200);
    EXPECT_EQ(after.c_cflag & CSIZE, tcflag_t{CS8});
    EXPECT_NE(after.c_cflag & CSTOPB, 0u);
    EXPECT_NE(after.c_cflag & CREAD, 0u);
    EXPECT_NE(after.c_cflag & CLOCAL, 0u);
    EXPECT_EQ(after.c_cflag & (PARENB | PARODD | CRTSCTS), kept);
    EXPECT_EQ(after.c_iflag & (INPCK | ISTRIP | ICRNL | IXON | IXOFF | IXANY), 0u);
    EXPECT_EQ(after.c_oflag & OPOST, 0u);
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
}

TEST_F(SerialLinkTest, WriteSendsBytesUnchanged) {
    ASSERT_EQ(m_link.Open(m_slavePath), 0);
    const std::vector<std::uint8_t> request = {0x0A, 0x0D, 0x11, 0x13, 0xFF, 0x00};
    EXPECT_EQ(m_link.Write(request.data(), static_cast<int>(request.size())), 0);
    EXPECT_EQ(BoardReceives(request.size()), request);
    EXPECT_EQ(BoardReceives(1, milliseconds(100)).size(), 0u) << "nothing added (no CR before LF)";
}

TEST_F(SerialLinkTest, WriteOnClosedLinkSendsNothing) {
    const std::uint8_t hello = 0x60;
    EXPECT_EQ(m_link.Write(&hello, 1), 1);
    ASSERT_EQ(m_link.Open(m_slavePath), 0);
    m_link.Close();
    EXPECT_EQ(m_link.Write(&hello, 1), 1);
    EXPECT_TRUE(BoardReceives(1, milliseconds(100)).empty());
}

// Output held back (the port's output stopped, as flow control would) ends after 1 ms per byte + 50 ms.
TEST_F(SerialLinkTest, WriteToStalledPeerGivesUpAfterDeadline) {
    ASSERT_EQ(m_link.Open(m_slavePath), 0);
    ASSERT_EQ(::tcflow(m_slave, TCOOFF), 0);
    std::vector<std::uint8_t> request(100, 0x55);
    const auto start = Clock::now();
    EXPECT_EQ(m_link.Write(request.data(), static_cast<int>(request.size())), 1);
    const auto elapsed = Clock::now() - start;
    EXPECT_GE(elapsed, milliseconds(148));
    EXPECT_LT(elapsed, milliseconds(3000));
    ::tcflow(m_slave, TCOON);
}

TEST_F(SerialLinkTest, HungUpPortLeavesReaderIdle) {
    ASSERT_EQ(m_link.Open(m_slavePath), 0);
    BoardSends({0x5A});
    ASSERT_TRUE(WaitForCount(1));
    ::close(m_master); // the board's end goes away, as an unplugged adapter would
    m_master = -1;
    std::this_thread::sleep_for(milliseconds(100));

    const std::int64_t before = m_link.ReaderCpuTimeNs();
    ASSERT_GE(before, 0);
    std::this_thread::sleep_for(milliseconds(500));
    const std::int64_t spent = m_link.ReaderCpuTimeNs() - before;
    EXPECT_LT(spent, 25'000'000) << "the reader must wait, not spin, on a hung-up port";

    const std::uint8_t hello = 0x60;
    EXPECT_EQ(m_link.Write(&hello, 1), 1);
    EXPECT_EQ(Drain(), std::vector<std::uint8_t>{0x5A}) << "what arrived before stays";
    const auto start = Clock::now();
    m_link.Close();
    EXPECT_LT(Clock::now() - start, milliseconds(2000));
    EXPECT_FALSE(m_link.IsOpen());
}

// The port's lock file: ours while the link is open and gone after close; a live program's lock keeps us
// away from the port before we touch it; a folder we cannot write in does not stop the open.
TEST_F(SerialLinkTest, LockFileAnnouncesOurUseAndKeepsUsOffABusyPort) {
    ASSERT_EQ(m_link.Open(m_slavePath), 0);
    EXPECT_TRUE(m_link.HoldsLockFile());
    EXPECT_TRUE(std::filesystem::exists(LockPath()));
    m_link.Close();
    EXPECT_FALSE(std::filesystem::exists(LockPath()));

    termios before{};
    ASSERT_EQ(::tcgetattr(m_slave, &before), 0);
    ::cfsetispeed(&before, B9600);
    ::cfsetospeed(&before, B9600);
    ASSERT_EQ(::tcsetattr(m_slave, TCSANOW, &before), 0);
    std::ofstream(LockPath()) << "         1\n"; // a terminal program (process 1 lives) holds the port
    EXPECT_EQ(m_link.Open(m_slavePath), 1);
    EXPECT_FALSE(m_link.IsOpen());
    EXPECT_EQ(m_link.OpenFailure(),
              "Can't open " + m_slavePath + ": in use (lock file " + LockPath() + " holds PID 1)");
    termios after{};
    ASSERT_EQ(::tcgetattr(m_slave, &after), 0);
    EXPECT_EQ(::cfgetospeed(&after), B9600) << "a busy port is not touched";
    EXPECT_TRUE(std::filesystem::exists(LockPath())) << "another program's lock stays";
    std::filesystem::remove(LockPath());

    ReceiveRing otherRing;
    SerialLink unlocked(otherRing, m_lockFolder + "/no-such-folder");
    ASSERT_EQ(unlocked.Open(m_slavePath), 0);
    EXPECT_FALSE(unlocked.HoldsLockFile());
    BoardSends({0x5A});
    const auto deadline = Clock::now() + milliseconds(2000);
    while (otherRing.Count() == 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(1));
    }
    EXPECT_EQ(otherRing.Count(), 1u);
}

// Low latency is asked of the driver at open and the flag put back at close; a driver that refuses
// (a pseudo-terminal refuses both calls) leaves the port as it is.
TEST_F(SerialLinkTest, LowLatencyAskedAtOpenAndPutBackAtClose) {
    struct Driver {
        int flags = ASYNC_SKIP_TEST;
        bool refuses = false;
        std::vector<int> setFlags;
    };
    const auto calls = [](Driver& driver) {
        return LowLatencyMode::SerialInfoCalls{
            [&driver](int, serial_struct& info) {
                info.flags = driver.flags;
                return driver.refuses ? -1 : 0;
            },
            [&driver](int, const serial_struct& info) {
                driver.setFlags.push_back(info.flags);
                driver.flags = info.flags;
                return 0;
            },
        };
    };

    Driver ftdi;
    {
        SerialLink link(m_ring, m_lockFolder, calls(ftdi));
        ASSERT_EQ(link.Open(m_slavePath), 0);
        EXPECT_EQ(ftdi.setFlags, std::vector<int>{ASYNC_SKIP_TEST | ASYNC_LOW_LATENCY});
        link.Close();
        EXPECT_EQ(ftdi.setFlags.back(), ASYNC_SKIP_TEST);
    }

    Driver alreadyLow{ASYNC_LOW_LATENCY, false, {}};
    Driver refusing{0, true, {}};
    for (Driver* driver : {&alreadyLow, &refusing}) {
        SerialLink link(m_ring, m_lockFolder, calls(*driver));
        ASSERT_EQ(link.Open(m_slavePath), 0);
        link.Close();
        EXPECT_TRUE(driver->setFlags.empty()) << "nothing to ask and nothing to put back";
    }

    // The real driver calls on a pseudo-terminal: refused, nothing changed, the link works as ever.
    LowLatencyMode real;
    real.Enter(m_slave);
    EXPECT_FALSE(real.Changed());
}

// The reader notices the port hang up, and says so until the link is opened again.
TEST_F(SerialLinkTest, HangUpIsReportedUntilTheNextOpen) {
    ASSERT_EQ(m_link.Open(m_slavePath), 0);
    EXPECT_FALSE(m_link.HungUp());
    ::close(m_master);
    m_master = -1;
    const auto deadline = Clock::now() + milliseconds(2000);
    while (!m_link.HungUp() && Clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(1));
    }
    EXPECT_TRUE(m_link.HungUp());
    m_link.Close();
    EXPECT_FALSE(m_link.HungUp());
}

// The fast pace's blocking reads: the wait for an answer blocks in its read, while emptying the ring for a
// request and a look at the port never block; the reader's own reads are non-blocking again once released.
TEST_F(SerialLinkTest, BlockingReadsWaitOnlyForAnAnswer) {
    ASSERT_EQ(m_link.Open(m_slavePath), 0);
    m_link.HoldReader();
    ASSERT_TRUE(m_link.SetBlockingReads(true));

    const auto start = Clock::now();
    EXPECT_EQ(m_link.ReceiveNow(), 0);
    EXPECT_EQ(m_ring.Discard(), 0u);
    EXPECT_LT(Clock::now() - start, milliseconds(SerialLink::kBlockingReadMs / 2)) << "a drain must not wait";

    std::thread board([this] {
        std::this_thread::sleep_for(milliseconds(20));
        BoardSends({0x11, 0x13});
    });
    long got = 0;
    for (int tries = 0; tries < 50 && got == 0; ++tries) {
        got = m_link.ReceiveBlocking();
    }
    board.join();
    ASSERT_GT(got, 0);
    ASSERT_TRUE(got == 2 || m_link.ReceiveBlocking() == 1);
    EXPECT_EQ(Drain(), (std::vector<std::uint8_t>{0x11, 0x13}));
    EXPECT_EQ(m_link.ReceiveBlocking(), 0) << "silence ends the read";

    BoardSends({0x22});
    ASSERT_TRUE(m_link.WaitReadable(Clock::now() + milliseconds(5000), nullptr))
        << "the byte reaches the port";
    EXPECT_EQ(m_ring.Discard(), 1u) << "what waits at the port is thrown away with the ring";

    m_link.ReleaseReader();
    EXPECT_FALSE(m_link.BlockingReads());
    BoardSends({0x5A});
    ASSERT_TRUE(WaitForCount(1)) << "the reader takes over again";
    EXPECT_EQ(Drain(), std::vector<std::uint8_t>{0x5A});
}

TEST_F(SerialLinkTest, BlockingReadEndsAtAHangUp) {
    ASSERT_EQ(m_link.Open(m_slavePath), 0);
    m_link.HoldReader();
    ASSERT_TRUE(m_link.SetBlockingReads(true));
    ::close(m_master);
    m_master = -1;
    EXPECT_EQ(m_link.ReceiveBlocking(), -1);
    EXPECT_TRUE(m_link.HungUp());
    EXPECT_EQ(m_link.ReceiveNow(), -1);
    m_link.Close();
    EXPECT_FALSE(m_link.BlockingReads());
}

} // namespace
} // namespace fenro
