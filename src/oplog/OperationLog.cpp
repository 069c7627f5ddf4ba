#include "oplog/OperationLog.h"

#include "platform/LocalTime.h"
#include "platform/SharedLogFile.h"
#include "platform/Utf8Path.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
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
    if (ToLocalTime(seconds, local)) {
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    }
    return text;
}

} // namespace

OperationLog::OperationLog(std::string program, std::string path)
    : m_program(std::move(program)), m_path(std::move(path)) {}

std::string OperationLog::DefaultPath() {
    const std::string folder = SharedLogFile::StateFolder();
    constexpr char kSep = SharedLogFile::kSeparator;
    return folder.empty() ? folder : folder + kSep + "Fenro" + kSep + "operations.log";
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
    std::filesystem::create_directories(Utf8Path(m_path).parent_path(), ignored);
    // Twice at most: once more after the file was rotated, by us or by the other program.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SharedLogFile file;
        if (!file.Open(m_path)) {
            return false;
        }
        // The window and fenro-cli may add lines at the same moment; the lock keeps a rotation whole.
        const LockResult lock = Lock(file);
        if (lock == LockResult::Kept) {
            // Kept by a program that does not let go (a stopped Fenro, a slow network home): the line goes
            // in without the lock, appended whole, and the file is not rotated, which only the holder may do.
            WarnUnlocked();
            const bool written = file.Append(line);
            return file.CloseChecked() && written;
        }
        if (!file.IsAt(m_path)) {
            continue; // rotated meanwhile: open the new one
        }
        const std::uintmax_t size = file.Size();
        // A file that cannot be renamed keeps growing rather than losing the line.
        if (size > 0 && size + line.size() > kRotateSize) {
            std::error_code error;
            std::filesystem::rename(Utf8Path(m_path), Utf8Path(m_path + ".1"), error);
            if (!error) {
                continue;
            }
        }
        const bool written = file.Append(line);
        return file.CloseChecked() && written;
    }
    return false;
}

OperationLog::LockResult OperationLog::Lock(SharedLogFile& file) {
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    for (;;) {
        switch (file.TryLock()) {
        case SharedLogFile::Lock::Taken:
            m_lockStuck = false;
            return LockResult::Taken;
        case SharedLogFile::Lock::None:
            return LockResult::None;
        case SharedLogFile::Lock::Busy:
            break;
        }
        if (m_lockStuck || (m_stopped && m_stopped()) || std::chrono::steady_clock::now() >= deadline) {
            m_lockStuck = true;
            return LockResult::Kept;
        }
        // Short naps rather than a blocking lock: the wait has an end.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
