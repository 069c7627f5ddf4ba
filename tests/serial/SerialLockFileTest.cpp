#include "platform/posix/SerialLockFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fenro {
namespace {

namespace fs = std::filesystem;

// A lock folder of the test's own, and a device file standing in for the port.
class SerialLockFileTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/fenro-lock-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_folder = m_root / "lock";
        fs::create_directory(m_folder);
        m_device = (m_root / "ttyFAKE0").string();
        std::ofstream(m_device).put('\0');
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    std::string LockPath() const { return (m_folder / "LCK..ttyFAKE0").string(); }
    void WriteLock(const std::string& text) const { std::ofstream(LockPath()) << text; }
    std::string ReadLock() const {
        std::ifstream in(LockPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string PidText(pid_t pid) {
        char text[16];
        std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
        return text;
    }
    // The number a lock text holds, 0 for none.
    static long ParsePidText(const std::string& text) {
        char* end = nullptr;
        const long pid = std::strtol(text.c_str(), &end, 10);
        return end != text.c_str() ? pid : 0;
    }
    // The PID of a child that has ended and been reaped: no process has it (until the system reuses it).
    static pid_t GonePid() {
        const pid_t child = ::fork();
        if (child == 0) {
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return child;
    }

    fs::path m_root;
    fs::path m_folder;
    std::string m_device;
};

TEST(SerialLockFileName, DevicePathBelowDevWithSlashesTurnedIntoUnderscores) {
    EXPECT_EQ(SerialLockFile::LockName("/dev/fenro-no-such-ttyUSB0"), "LCK..fenro-no-such-ttyUSB0");
    EXPECT_EQ(SerialLockFile::LockName("/dev/fenro-no-such/3"), "LCK..fenro-no-such_3");
    EXPECT_EQ(SerialLockFile::LockName("/tmp/fenro-no-such/ttyV0"), "LCK..ttyV0");

    // Symbolic links are followed, so every name of a port gives the same lock.
    char pattern[] = "/tmp/fenro-lockname-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path link = fs::path(pattern) / "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    fs::create_symlink("/dev/null", link);
    EXPECT_EQ(SerialLockFile::LockName(link.string()), "LCK..null");
    fs::remove_all(pattern);

    if (const char* pts = ::ttyname(STDIN_FILENO);
        pts != nullptr && std::string(pts).starts_with("/dev/pts/")) {
        EXPECT_EQ(SerialLockFile::LockName(pts), "LCK..pts_" + std::string(pts).substr(9));
    }
}

TEST_F(SerialLockFileTest, OurLockHoldsOurPidWhileTakenAndGoesAtRelease) {
    SerialLockFile lock(m_folder.string());
    ASSERT_EQ(lock.Acquire(m_device), SerialLockFile::Result::Taken);
    EXPECT_TRUE(lock.Held());
    EXPECT_EQ(ReadLock(), PidText(::getpid()));
    EXPECT_EQ(fs::status(LockPath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    // Nothing else is left in the folder: the temporary file was linked into place and removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);

    lock.Release();
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(fs::exists(LockPath()));
}

// Whether an existing lock file keeps us out, and what is in the folder afterwards.
TEST_F(SerialLockFileTest, ExistingLockIsRespectedWhileItsOwnerLives) {
    struct Case {
        const char* name;
        std::string content;
        int ageSeconds;
        SerialLockFile::Result result;
        bool oursAfterwards;
    };
    const pid_t gone = GonePid();
    const pid_t init = 1; // alive, and another user's on a normal system
    const Case cases[] = {
        {"held by a live process (us)", PidText(::getpid()), 0, SerialLockFile::Result::Busy, false},
        {"held by a live process (init)", PidText(init), 0, SerialLockFile::Result::Busy, false},
        {"held without padding", std::to_string(::getpid()) + "\n", 0, SerialLockFile::Result::Busy, false},
        {"left by a process that is gone", PidText(gone), 0, SerialLockFile::Result::Taken, true},
        // A PID that cannot be read (a crash while writing leaves an empty file) keeps us out only while
        // its owner may still be writing it.
        {"no PID, just created", "", 0, SerialLockFile::Result::Busy, false},
        {"no PID, 4 s old", "", 4, SerialLockFile::Result::Busy, false},
        {"no PID, 6 s old", "", 6, SerialLockFile::Result::Taken, true},
        {"no PID, long left over", "", 60, SerialLockFile::Result::Taken, true},
        {"text, just created", "hello\n", 0, SerialLockFile::Result::Busy, false},
        {"text, long left over", "hello\n", 60, SerialLockFile::Result::Taken, true},
        {"binary, just created",
         std::string("\x7f"
                     "ELF\0\x01\x02",
                     7),
         0, SerialLockFile::Result::Busy, false},
        {"binary, 6 s old",
         std::string("\x7f"
                     "ELF\0\x01\x02",
                     7),
         6, SerialLockFile::Result::Taken, true},
        {"binary, longer than a PID, left over", std::string(200, '\xA5'), 60, SerialLockFile::Result::Taken,
         true},
        // Written before the clock was set back: not one being written now.
        {"no PID, dated an hour ahead", "", -3600, SerialLockFile::Result::Taken, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLock(c.content);
        if (c.ageSeconds != 0) {
            fs::last_write_time(LockPath(),
                                fs::file_time_type::clock::now() - std::chrono::seconds(c.ageSeconds));
        }
        SerialLockFile lock(m_folder.string());
        EXPECT_EQ(lock.Acquire(m_device), c.result);
        EXPECT_EQ(lock.Held(), c.oursAfterwards);
        // A refusal names the lock file and what it holds.
        if (c.result == SerialLockFile::Result::Busy) {
            EXPECT_TRUE(lock.Refusal().starts_with(LockPath() + " holds ")) << lock.Refusal();
            const auto pid = ParsePidText(c.content);
            EXPECT_EQ(lock.Refusal().find("PID " + std::to_string(pid)) != std::string::npos, pid != 0)
                << lock.Refusal();
        } else {
            EXPECT_EQ(lock.Refusal(), "");
        }
        EXPECT_EQ(ReadLock(), c.oursAfterwards ? PidText(::getpid()) : c.content) << "the other lock stays";
        lock.Release();
        fs::remove(LockPath());
    }
}

TEST_F(SerialLockFileTest, ReleaseLeavesALockThatIsNoLongerOurs) {
    SerialLockFile lock(m_folder.string());
    ASSERT_EQ(lock.Acquire(m_device), SerialLockFile::Result::Taken);
    fs::remove(LockPath());
    WriteLock(PidText(1));
    lock.Release();
    EXPECT_EQ(ReadLock(), PidText(1));
}

// A folder we cannot write in does not stop the port from being used; it is merely not announced.
TEST_F(SerialLockFileTest, FolderWeCannotWriteGivesNoLock) {
    SerialLockFile missing((m_root / "no-such-folder").string());
    EXPECT_EQ(missing.Acquire(m_device), SerialLockFile::Result::NotTaken);
    EXPECT_FALSE(missing.Held());

    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(m_folder, readOnly);
    fs::permissions(m_root, fs::perms::all);
    const pid_t child = ::fork();
    if (child == 0) {
        // Root writes anywhere, so the child becomes an ordinary user ("nobody").
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        SerialLockFile lock(m_folder.string());
        ::_exit(lock.Acquire(m_device) == SerialLockFile::Result::NotTaken && !lock.Held() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) {
        GTEST_SKIP() << "cannot become the user nobody";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 0);
    fs::permissions(m_folder, fs::perms::owner_all);
}

} // namespace
} // namespace fenro
