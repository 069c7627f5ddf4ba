/*
 * Identifies a file by its device and inode from stat, and tells whether it is a regular file.
 */
#include "platform/FileIdentity.h"

#include <sys/stat.h>

namespace fenro {

std::optional<FileIdentity> FileIdentity::Of(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link identifies its target.
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                        S_ISREG(info.st_mode)};
}

} // namespace fenro
