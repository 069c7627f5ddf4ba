/*
 * Wraps a read-only POSIX descriptor. Open takes the length, device and inode from fstat once.
 * Read retries interrupted reads, and ReadFull loops over Read until the span is full or the file
 * ends. Open and the destructor close any descriptor held before.
 */
#include "buffer/InputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fenro {

InputFile::~InputFile() {
    Close();
}

int InputFile::Open(const std::string& path) {
    Close();
    // Opened without waiting, so a named pipe with no writer does not hang the window; reads then block.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return errno;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return EISDIR;
    }
    m_fd = fd;
    // A size that is not positive is stored as 0.
    m_length = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    m_device = info.st_dev;
    m_inode = info.st_ino;
    return 0;
}

void InputFile::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

std::ptrdiff_t InputFile::Read(std::span<std::uint8_t> bytes, int* error) {
    for (;;) {
        const ssize_t got = ::read(m_fd, bytes.data(), bytes.size());
        if (got >= 0) {
            return got;
        }
        if (errno != EINTR) {
            *error = errno;
            return -1;
        }
    }
}

std::ptrdiff_t InputFile::ReadFull(std::span<std::uint8_t> bytes, int* error) {
    std::size_t total = 0;
    while (total < bytes.size()) {
        const std::ptrdiff_t got = Read(bytes.subspan(total), error);
        if (got < 0) {
            return -1;
        }
        // A zero-byte read means end of file, so the count can fall short of bytes.size(); an
        // empty span returns 0 without reading.
        if (got == 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    return static_cast<std::ptrdiff_t>(total);
}

} // namespace fenro
