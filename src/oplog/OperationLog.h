#pragma once

#include "oplog/CommandRecord.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fenro {

class SharedLogFile;

// The record of what was read, burned, compared and loaded: one line per command, kept for this run and
// appended to a file shared by the window and fenro-cli. Writing the file is best effort: a log that
// cannot be written changes nothing else, and a log locked by another program never holds a command up.
class OperationLog {
public:
    // The file is renamed to "<path>.1" (replacing the older copy) when a line would take it past this.
    static constexpr std::uintmax_t kRotateSize = 1u << 20;
    // The longest a line waits for the other program's lock (a line takes it for a moment only). After a
    // wait that came to nothing, lines do not wait again until the lock is found free.
    static constexpr std::chrono::milliseconds kLockWait{500};

    // program names the writer in every line ("Fenro", "fenro-cli"); an empty path keeps lines in memory.
    OperationLog(std::string program, std::string path);

    // $XDG_STATE_HOME/Fenro/operations.log, else ~/.local/state/Fenro/operations.log; empty without a home.
    // On Windows %LOCALAPPDATA%\Fenro\operations.log.
    static std::string DefaultPath();
    static std::string DefaultPath(const char* stateHome, const char* home);

    // "2024-05-01 14:03:22 | Fenro | Device: Read to buffer | K556RT4 | ttyUSB0 | complete | 2.61 s |
    // CRC-32 1A2B3C4D", local time, on one line whatever the box's text held.
    static std::string FormatLine(const std::string& program, const CommandRecord& record);

    void Add(const CommandRecord& record);
    // This run's lines, oldest first; Clear empties them (the file keeps its lines).
    const std::vector<std::string>& Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }
    // Called after each new line (the log window follows it).
    void SetListener(std::function<void(const std::string&)> listener) { m_listener = std::move(listener); }

    // Asked while a line waits for the lock: true (Ctrl+C, SIGTERM) ends the wait at once.
    void SetStopCheck(std::function<bool()> stopped) { m_stopped = std::move(stopped); }
    // Told once, the first time a line goes into the file without the lock.
    void SetWarning(std::function<void(const std::string&)> warn) { m_warn = std::move(warn); }

    const std::string& Path() const { return m_path; }
    // False once a line could not be written to the file.
    bool FileWritable() const { return m_fileWritable; }

private:
    bool Append(const std::string& line);
    enum class LockResult {
        Taken,
        Kept, // by another program, for longer than a line takes
        None, // the file system has no locks: the line goes on as if it had taken one
    };
    // Takes the file's lock, waiting at most kLockWait.
    LockResult Lock(SharedLogFile& file);
    void WarnUnlocked();

    std::string m_program;
    std::string m_path;
    std::vector<std::string> m_lines;
    std::function<void(const std::string&)> m_listener;
    std::function<bool()> m_stopped;
    std::function<void(const std::string&)> m_warn;
    bool m_fileWritable = true;
    bool m_lockStuck = false; // the last wait for the lock came to nothing
    bool m_warned = false;
};

} // namespace fenro
