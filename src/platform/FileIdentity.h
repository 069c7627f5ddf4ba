#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fenro {

// Which file a path reaches, whatever name, link or hard link it takes: POSIX the device and inode,
// Windows the volume's serial number and the file index.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    bool regular = false; // a regular file, not a folder, device or pipe

    // Links followed; nullopt when the path reaches nothing.
    static std::optional<FileIdentity> Of(const std::string& path);
    bool SameFile(const FileIdentity& other) const { return volume == other.volume && file == other.file; }
};

} // namespace fenro
