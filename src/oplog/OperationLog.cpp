#include "oplog/OperationLog.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <utility>

namespace fenro {

namespace {

// A box's text on one line: line breaks and runs of blanks become one space.
std::string OneLine(const std::string& text) {
    std::string line;
    bool blank = false;
    for (const char c : text) {
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
            blank = true;
            continue;
        }
        if (blank && !line.empty()) {
            line += ' ';
        }
        blank = false;
        line += c;
    }
    return line;
}

std::string LocalTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    char text[32] = "";
    if (::localtime_r(&seconds, &local) != nullptr) {
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    }
    return text;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

OperationLog::OperationLog(std::string program, std::string path)
    : m_program(std::move(program)), m_path(std::move(path)) {}

std::string OperationLog::DefaultPath() {
    return DefaultPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

std::string OperationLog::DefaultPath(const char* stateHome, const char* home) {
    // A relative XDG_STATE_HOME is invalid and ignored, as the base directory rules say.
    if (stateHome != nullptr && stateHome[0] == '/') {
        return std::string(stateHome) + "/Fenro/operations.log";
    }
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/state/Fenro/operations.log";
    }
    return {};
}

std::string OperationLog::FormatLine(const std::string& program, const CommandRecord& record) {
    // Whole numbers only: the window runs with the user's locale, whose decimal mark may be a comma.
    const auto ms = static_cast<long long>(record.duration.count());
    char duration[32];
    std::snprintf(duration, sizeof duration, "%lld.%02lld s", ms / 1000, ms % 1000 / 10);
    std::string line = LocalTime(record.started) + " | " + program + " | " + record.command + " | " +
                       (record.romType.empty() ? std::string("-") : record.romType) + " | " +
                       (record.target.empty() ? std::string("-") : OneLine(record.target)) + " | " +
                       OneLine(record.outcomeText) + " | " + duration;
    if (record.crc32) {
        char crc[32];
        std::snprintf(crc, sizeof crc, " | CRC-32 %08X", static_cast<unsigned>(*record.crc32));
        line += crc;
    }
    return line;
}

void OperationLog::Add(const CommandRecord& record) {
    std::string line = FormatLine(m_program, record);
    m_fileWritable = Append(line + '\n') && m_fileWritable;
    m_lines.push_back(std::move(line));
    if (m_listener) {
        m_listener(m_lines.back());
    }
}

bool OperationLog::Append(const std::string& line) {
    if (m_path.empty()) {
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ignored);
    // Twice at most: once more after the file was rotated, by us or by the other program.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Non-blocking: a pipe put where the log belongs must not hold the command up.
        const int fd =
            ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
        if (fd < 0) {
            return false;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return false;
        }
        // The window and fenro-cli may add lines at the same moment; the lock keeps a rotation whole.
        const LockResult lock = Lock(fd);
        if (lock == LockResult::Kept) {
            // Kept by a program that does not let go (a stopped Fenro, a slow network home): the line goes
            // in without the lock, appended whole, and the file is not rotated, which only the holder may do.
            WarnUnlocked();
            const bool written = WriteAll(fd, line);
            return ::close(fd) == 0 && written;
        }
        struct stat named {};
        if (::stat(m_path.c_str(), &named) != 0 || !SameFile(opened, named)) {
            ::close(fd); // rotated meanwhile: open the new one
            continue;
        }
        const auto size = static_cast<std::uintmax_t>(opened.st_size);
        // A file that cannot be renamed keeps growing rather than losing the line.
        if (size > 0 && size + line.size() > kRotateSize &&
            std::rename(m_path.c_str(), (m_path + ".1").c_str()) == 0) {
            ::close(fd);
            continue;
        }
        const bool written = WriteAll(fd, line);
        return ::close(fd) == 0 && written;
    }
    return false;
}

OperationLog::LockResult OperationLog::Lock(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_lockStuck = false;
            return LockResult::Taken;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return LockResult::None;
        }
        if (m_lockStuck || (m_stopped && m_stopped()) || std::chrono::steady_clock::now() >= deadline) {
            m_lockStuck = true;
            return LockResult::Kept;
        }
        // Short naps rather than a blocking flock: the wait has an end, and a signal cuts a nap short.
        const timespec nap{0, 10'000'000};
        ::nanosleep(&nap, nullptr);
    }
}

void OperationLog::WarnUnlocked() {
    if (m_warned || !m_warn) {
        return;
    }
    m_warned = true;
    m_warn("the operation log " + m_path + " is locked by another program: lines are added without the lock");
}

} // namespace fenro
