#pragma once

#include "oplog/CommandRecord.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fenro {

// The record of what was read, burned, compared and loaded: one line per command, kept for this run and
// appended to a file shared by the window and fenro-cli. Writing the file is best effort: a log that
// cannot be written changes nothing else.
class OperationLog {
public:
    // The file is renamed to "<path>.1" (replacing the older copy) when a line would take it past this.
    static constexpr std::uintmax_t kRotateSize = 1u << 20;

    // program names the writer in every line ("Fenro", "fenro-cli"); an empty path keeps lines in memory.
    OperationLog(std::string program, std::string path);

    // $XDG_STATE_HOME/Fenro/operations.log, else ~/.local/state/Fenro/operations.log; empty without a home.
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

    const std::string& Path() const { return m_path; }
    // False once a line could not be written to the file.
    bool FileWritable() const { return m_fileWritable; }

private:
    bool Append(const std::string& line);

    std::string m_program;
    std::string m_path;
    std::vector<std::string> m_lines;
    std::function<void(const std::string&)> m_listener;
    bool m_fileWritable = true;
};

} // namespace fenro
