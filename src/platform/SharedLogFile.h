#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace fenro {

// A log file that several programs append lines to: opened for appending without waiting (a pipe put where
// the file belongs must not hold anyone up), with an advisory lock that keeps a rotation whole. POSIX:
// O_APPEND and flock; Windows: FILE_APPEND_DATA shared for reading and writing, and LockFileEx.
class SharedLogFile {
public:
    SharedLogFile();
    ~SharedLogFile();
    SharedLogFile(const SharedLogFile&) = delete;
    SharedLogFile& operator=(const SharedLogFile&) = delete;

    // The folder for the program's state files, without a trailing separator: $XDG_STATE_HOME (when it is
    // an absolute path), else ~/.local/state; on Windows %LOCALAPPDATA%. Empty when there is none.
    static std::string StateFolder();
    // What separates the folders of a path here.
#ifdef _WIN32
    static constexpr char kSeparator = '\\';
#else
    static constexpr char kSeparator = '/';
#endif

    // Opens (creating it when missing) path for appending; false when it cannot, or is no regular file.
    bool Open(const std::string& path);
    void Close();

    enum class Lock {
        Taken,
        Busy, // held by another program just now
        None, // the file system has no locks
    };
    Lock TryLock();
    // True while path still names the open file (no one has rotated it meanwhile).
    bool IsAt(const std::string& path) const;
    std::uintmax_t Size() const;
    // Appends all of text; false on a failure. Close reports a failure of its own the same way.
    bool Append(const std::string& text);
    bool CloseChecked();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace fenro
