#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace fenro {

// Replaces a file only when all of its new contents are safely on disk: the bytes go to a temporary file in
// the target's folder, which is flushed, closed and renamed over the target by Commit. Until then, and after
// any failure, the old file stays as it was. An existing target keeps its permission bits (and its owner
// where the process may set it); a symbolic link to a file keeps pointing at it and the file it names is
// replaced. A file the process may not write is refused (Create fails), as rewriting it would be. A target
// that exists but is no regular file (a device such as /dev/null) is written in place.
// Every operation returns 0 or the errno of the step that failed.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    int Create();
    int Write(std::span<const std::uint8_t> bytes);
    int Commit();
    // Drops what was written; the target is untouched (unless it is written in place).
    void Abort();

private:
    int CreateTemp(const std::string& finalPath, const struct stat* existing);

    std::string m_target;
    std::string m_finalPath;
    std::string m_tempPath; // empty when the target is written in place
    int m_fd = -1;
};

} // namespace fenro
