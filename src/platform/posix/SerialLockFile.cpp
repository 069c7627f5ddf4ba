#include "platform/posix/SerialLockFile.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fenro {

namespace {

// A lock file without a readable PID may be one that its owner has created but not yet written: such a
// file is respected for this long, after which it counts as left over (an empty one is what a crash while
// writing leaves).
constexpr double kUnwrittenLockGraceSeconds = 5.0;
// File times and the clock may disagree by a tick; a file dated further ahead was written before the
// clock was set back, not just now.
constexpr double kClockSlackSeconds = 1.0;

// Seconds since the file was last written (negative when it is dated in the future).
double AgeSeconds(const struct stat& file) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec - file.st_mtim.tv_sec) +
           static_cast<double>(now.tv_nsec - file.st_mtim.tv_nsec) / 1e9;
}

bool JustCreated(const struct stat& file) {
    const double age = AgeSeconds(file);
    return age > -kClockSlackSeconds && age < kUnwrittenLockGraceSeconds;
}

std::optional<pid_t> ParsePid(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(first);
    long long pid = 0;
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9' && pid <= INT_MAX) {
        pid = pid * 10 + (text[digits] - '0');
        ++digits;
    }
    if (digits == 0 || pid <= 0 || pid > INT_MAX ||
        text.substr(digits).find_first_not_of(" \t\r\n") != std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<pid_t>(pid);
}

// The PID written in a lock file; nullopt when it holds none (empty, unreadable or garbage).
std::optional<pid_t> ReadPid(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    char text[64];
    const ssize_t got = ::read(fd, text, sizeof text);
    ::close(fd);
    if (got <= 0 || static_cast<std::size_t>(got) == sizeof text) {
        return std::nullopt;
    }
    return ParsePid(std::string_view(text, static_cast<std::size_t>(got)));
}

bool ProcessAlive(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM; // EPERM: alive, but another user's
}

bool WritePid(int fd) {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(::getpid()));
    return length > 0 && ::write(fd, text, static_cast<std::size_t>(length)) == length;
}

// Written in full under a temporary name, then linked into place, so that nobody ever reads our lock
// half-written and two programs cannot both create it.
enum class Create { Done, Exists, Failed };
Create CreateLock(const std::string& folder, const std::string& path) {
    std::string temp = folder + "/LTMP.XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return Create::Failed;
    }
    const bool written = WritePid(fd) && ::fchmod(fd, 0644) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        return Create::Failed;
    }
    const int linked = ::link(temp.c_str(), path.c_str());
    const int linkError = errno;
    ::unlink(temp.c_str());
    if (linked == 0) {
        return Create::Done;
    }
    if (linkError == EEXIST) {
        return Create::Exists;
    }
    if (linkError != EPERM && linkError != ENOTSUP && linkError != EOPNOTSUPP) {
        return Create::Failed;
    }
    // A file system without hard links: an exclusive create is the next best thing.
    const int direct = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (direct < 0) {
        return errno == EEXIST ? Create::Exists : Create::Failed;
    }
    const bool ok = WritePid(direct);
    ::close(direct);
    if (!ok) {
        ::unlink(path.c_str());
        return Create::Failed;
    }
    return Create::Done;
}

} // namespace

SerialLockFile::SerialLockFile(std::string lockFolder) : m_folder(std::move(lockFolder)) {}

SerialLockFile::~SerialLockFile() {
    Release();
}

std::string SerialLockFile::DefaultFolder() {
    struct stat info {};
    if (::stat("/run/lock", &info) == 0 && S_ISDIR(info.st_mode)) {
        return "/run/lock";
    }
    return "/var/lock";
}

std::string SerialLockFile::LockName(const std::string& devicePath) {
    std::string path = devicePath;
    if (char* resolved = ::realpath(devicePath.c_str(), nullptr)) {
        path = resolved;
        std::free(resolved);
    }
    constexpr std::string_view kDev = "/dev/";
    std::string name;
    if (path.size() > kDev.size() && path.starts_with(kDev)) {
        name = path.substr(kDev.size());
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
    } else {
        name = path.substr(path.find_last_of('/') + 1); // npos + 1 is 0: a bare name stays whole
    }
    return "LCK.." + name;
}

SerialLockFile::Result SerialLockFile::Acquire(const std::string& devicePath) {
    Release();
    m_refusal.clear();
    const std::string path = m_folder + "/" + LockName(devicePath);
    // A few rounds: another program may take, drop or clean up the lock between our looks.
    for (int round = 0; round < 4; ++round) {
        struct stat existing {};
        if (::lstat(path.c_str(), &existing) == 0) {
            const std::optional<pid_t> pid = ReadPid(path);
            if (pid) {
                if (ProcessAlive(*pid)) {
                    m_refusal = path + " holds PID " + std::to_string(*pid);
                    return Result::Busy;
                }
            } else if (JustCreated(existing)) {
                m_refusal = path + " holds no PID yet (written less than 5 s ago)";
                return Result::Busy;
            }
            // Left over by a process that is gone. Remove it only if it is still the file we judged.
            struct stat again {};
            if (::lstat(path.c_str(), &again) == 0 &&
                (again.st_ino != existing.st_ino || again.st_dev != existing.st_dev)) {
                continue;
            }
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
                return Result::NotTaken; // not ours to remove; its owner is gone, so the port is free
            }
            continue;
        }
        if (errno != ENOENT) {
            return Result::NotTaken;
        }
        switch (CreateLock(m_folder, path)) {
        case Create::Done:
            m_heldPath = path;
            return Result::Taken;
        case Create::Exists:
            continue;
        case Create::Failed:
            return Result::NotTaken;
        }
    }
    m_refusal = path + " was taken and dropped by others while we looked";
    return Result::Busy;
}

void SerialLockFile::Release() {
    if (m_heldPath.empty()) {
        return;
    }
    // Only our own: a lock that someone replaced meanwhile is theirs.
    if (ReadPid(m_heldPath) == ::getpid()) {
        ::unlink(m_heldPath.c_str());
    }
    m_heldPath.clear();
}

} // namespace fenro
