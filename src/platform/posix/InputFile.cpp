#include "platform/InputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fenro {

namespace {

// Something to read, or the end (the writer has gone): a read will not block.
bool Readable(int fd) {
    pollfd ready{fd, POLLIN, 0};
    return ::poll(&ready, 1, 0) == 1;
}

} // namespace

InputFile::~InputFile() {
    Close();
}

int InputFile::Open(const std::string& path, WaitForInput wait, Accept accept) {
    Close();
    // Opened without waiting, so a named pipe with no writer does not hang here; see below for the wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return errno;
    }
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
    if (accept == Accept::FilesAndPipes &&
        (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) || S_ISSOCK(info.st_mode))) {
        ::close(fd);
        return kNotAFile;
    }
    const bool pipe = S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode);
    const bool stream = pipe || S_ISCHR(info.st_mode);
    // A pipe opened before its writer reads as ended: nothing written yet is not an empty file.
    if (stream && !Readable(fd)) {
        if (!wait) {
            ::close(fd);
            return EAGAIN;
        }
        if (const int error = wait(fd); error != 0) {
            ::close(fd);
            return error;
        }
    }
    if (!stream) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    m_fd = fd;
    m_length = !stream && info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    m_pipe = pipe;
    m_stream = stream;
    m_wait = std::move(wait);
    m_identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                  S_ISREG(info.st_mode)};
    return 0;
}

void InputFile::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_wait = nullptr;
}

std::ptrdiff_t InputFile::Read(std::span<std::uint8_t> bytes, int* error) {
    for (;;) {
        const ssize_t got = ::read(m_fd, bytes.data(), bytes.size());
        if (got >= 0) {
            return got;
        }
        if (errno == EINTR) {
            continue;
        }
        // A pipe or device stays non-blocking: a slow writer is waited for where the caller can give up
        // (or not at all), never in a read that only a signal could end.
        if (m_stream && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (const int waited = m_wait ? m_wait(m_fd) : EAGAIN; waited != 0) {
                *error = waited;
                return -1;
            }
            continue;
        }
        *error = errno;
        return -1;
    }
}

} // namespace fenro
