#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <sys/types.h>

namespace fenro {

// A file opened for reading, closed when the object ends. Reads loop over EINTR; errors come back as errno
// values so the caller can name the system's reason.
class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // 0 on success, else the errno. A folder is refused (EISDIR): it opens on Linux but cannot be read.
    int Open(const std::string& path);
    void Close();

    // Length in bytes, taken when the file was opened.
    std::uint64_t Length() const { return m_length; }
    // Device and inode: the identity of the file whatever name or link reached it.
    dev_t Device() const { return m_device; }
    ino_t Inode() const { return m_inode; }

    // Reads up to bytes.size() bytes; returns the count (0 at the end) or -1 with the errno in *error.
    std::ptrdiff_t Read(std::span<std::uint8_t> bytes, int* error);
    // Reads until bytes is full or the file ends; returns the count or -1 with the errno in *error.
    std::ptrdiff_t ReadFull(std::span<std::uint8_t> bytes, int* error);

private:
    int m_fd = -1;
    std::uint64_t m_length = 0;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace fenro
