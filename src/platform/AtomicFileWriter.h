#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace fenro {

// Replaces a file only when all of its new contents are safely on disk. POSIX: the bytes go to an unnamed
// file in the target's folder (O_TMPFILE), which Commit flushes, links to a temporary name and renames
// over the target. Windows: they go to a hidden temporary file in the target's folder, which Commit
// flushes and moves over the target (MoveFileExW, replacing it, written through). Until then, and after any
// failure, the old file stays as it was, and a program killed meanwhile leaves nothing behind. Where the file
// system refuses unnamed files, a hidden named temporary file
// (".NAME.XXXXXXXX.tmp") takes their place; Abort removes it. An existing target keeps its permission bits
// (and its owner where the process may set it); a symbolic link keeps pointing where it did and the file
// it names is written, created when the link dangles. A file the process may not write is refused
// (Create fails), as rewriting it would be. A target that exists but is no regular file (a device such as
// /dev/null) is written in place.
// Every operation returns 0 or the errno of the step that failed. Paths are UTF-8.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    int Create();
    int Write(std::span<const std::uint8_t> bytes);
    // All of bytes to standard output, as they are (binary on Windows too); 0 or the errno.
    static int WriteStandardOutput(std::span<const std::uint8_t> bytes);
    int Commit();
    // Drops what was written; the target is untouched (unless it is written in place).
    void Abort();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace fenro
