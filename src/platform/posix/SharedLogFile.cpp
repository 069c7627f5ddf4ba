/*
 * Appends text to a log file that several processes may share. Open accepts only a regular file
 * and records its identity and size at that moment. TryLock coordinates writers through an
 * exclusive flock on the same descriptor. IsAt tells whether the path still names the opened file,
 * so a replaced log can be noticed. Open must succeed before TryLock, Append, IsAt or Size have
 * meaning.
 */
#include "platform/SharedLogFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fenro {

struct SharedLogFile::Impl {
    int fd = -1;
    // Filled by fstat in Open. Device and inode identify the file for IsAt, and the size is never
    // refreshed afterwards.
    struct stat opened {};
};

SharedLogFile::SharedLogFile() : m_impl(std::make_unique<Impl>()) {}

SharedLogFile::~SharedLogFile() {
    Close();
}

std::string SharedLogFile::StateFolder() {
    // A relative XDG_STATE_HOME is invalid and ignored, as the base directory rules say.
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    if (stateHome != nullptr && stateHome[0] == '/') {
        return stateHome;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/state";
    }
    return {};
}

bool SharedLogFile::Open(const std::string& path) {
    Close();
    // Non-blocking: a pipe put where the log belongs must not hold the command up.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0) {
        return false;
    }
    if (::fstat(fd, &m_impl->opened) != 0 || !S_ISREG(m_impl->opened.st_mode)) {
        ::close(fd);
        return false;
    }
    m_impl->fd = fd;
    return true;
}

void SharedLogFile::Close() {
    if (m_impl->fd >= 0) {
        ::close(m_impl->fd);
        m_impl->fd = -1;
    }
}

// Unlike Close, reports a failing close. The descriptor counts as closed either way, and the
// result is false also when nothing was open.
bool SharedLogFile::CloseChecked() {
    const int fd = m_impl->fd;
    m_impl->fd = -1;
    return fd >= 0 && ::close(fd) == 0;
}

SharedLogFile::Lock SharedLogFile::TryLock() {
    if (::flock(m_impl->fd, LOCK_EX | LOCK_NB) == 0) {
        return Lock::Taken;
    }
    return errno == EWOULDBLOCK || errno == EINTR ? Lock::Busy : Lock::None;
}

bool SharedLogFile::IsAt(const std::string& path) const {
    struct stat named {};
    return ::stat(path.c_str(), &named) == 0 && named.st_dev == m_impl->opened.st_dev &&
           named.st_ino == m_impl->opened.st_ino;
}

std::uintmax_t SharedLogFile::Size() const {
    return static_cast<std::uintmax_t>(m_impl->opened.st_size);
}

bool SharedLogFile::Append(const std::string& text) {
    std::size_t done = 0;
    // write may take only part of the text, so the loop resumes after the bytes already taken and
    // retries only on EINTR.
    while (done < text.size()) {
        const ssize_t wrote = ::write(m_impl->fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace fenro
