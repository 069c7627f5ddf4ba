#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace fenro {

// Replaces a file only when all of its new contents are safely on disk: the bytes go to an unnamed file in
// the target's folder (O_TMPFILE), which Commit flushes, links to a temporary name and renames over the
// target. Until then, and after any failure, the old file stays as it was, and a program killed meanwhile
// leaves nothing behind. Where the file system refuses unnamed files, a hidden named temporary file
// (".NAME.XXXXXXXX.tmp") takes their place; Abort removes it. An existing target keeps its permission bits
// (and its owner where the process may set it); a symbolic link keeps pointing where it did and the file
// it names is written, created when the link dangles. A file the process may not write is refused
// (Create fails), as rewriting it would be. A target that exists but is no regular file (a device such as
// /dev/null) is written in place.
// Every operation returns 0 or the errno of the step that failed.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    int Create();
    int Write(std::span<const std::uint8_t> bytes);
    // All of bytes to an open descriptor, over EINTR and short writes; 0 or the errno.
    static int WriteAll(int fd, std::span<const std::uint8_t> bytes);
    int Commit();
    // Drops what was written; the target is untouched (unless it is written in place).
    void Abort();

private:
    int CreateTemp(const std::string& finalPath, const struct stat* existing);
    int CreateNamedTemp(const std::string& finalPath, mode_t mode);
    int LinkUnnamed();

    std::string m_target;
    std::string m_finalPath;
    std::string m_tempPath; // the temporary file's name, once it has one
    int m_fd = -1;
    bool m_inPlace = false; // a device or pipe, written as it is
};

} // namespace fenro
