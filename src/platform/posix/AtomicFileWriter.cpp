#include "platform/AtomicFileWriter.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fenro {

namespace {

// As the kernel: a longer chain of symbolic links is taken for a loop.
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

// The folder must reach the disk too, or the rename can be lost in a crash; failure here is not fatal.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The name a file is created at when path does not exist: path itself, or, for a symbolic link that
// dangles, the name at the end of its chain (a relative link counts from the link's own folder).
int CreationPath(const std::string& path, std::string* result) {
    std::string current = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            *result = current;
            return 0;
        }
        // As the kernel's protected_symlinks: in a sticky folder anyone may write to (/tmp), only a link
        // of our own or of the folder's owner is followed, or another user could aim our save anywhere.
        struct stat folder {};
        if (::stat(FolderOf(current).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
            (folder.st_mode & S_IWOTH) != 0 && info.st_uid != ::geteuid() && info.st_uid != folder.st_uid) {
            return EACCES;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
        if (length < 0) {
            return errno;
        }
        const std::string link(target, static_cast<std::size_t>(length));
        current = link.starts_with('/') ? link : FolderOf(current) + "/" + link;
    }
    return ELOOP;
}

// All of bytes to an open descriptor, over EINTR and short writes; 0 or the errno.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (done == 0) {
            return EIO;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(done));
    }
    return 0;
}

std::string TempName(const std::string& finalPath, std::mt19937& random) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x.tmp", static_cast<unsigned>(random()));
    return FolderOf(finalPath) + "/." + std::filesystem::path(finalPath).filename().string() + "." + suffix;
}

} // namespace

struct AtomicFileWriter::Impl {
    explicit Impl(std::string target) : m_target(std::move(target)) {}

    int Create();
    int Write(std::span<const std::uint8_t> bytes);
    int Commit();
    void Abort();
    int CreateTemp(const std::string& finalPath, const struct stat* existing);
    int CreateNamedTemp(const std::string& finalPath, mode_t mode);
    int LinkUnnamed();

    std::string m_target;
    std::string m_finalPath;
    std::string m_tempPath; // the temporary file's name, once it has one
    int m_fd = -1;
    bool m_inPlace = false; // a device or pipe, written as it is
};

AtomicFileWriter::AtomicFileWriter(std::string target) : m_impl(std::make_unique<Impl>(std::move(target))) {}

AtomicFileWriter::~AtomicFileWriter() {
    Abort();
}

int AtomicFileWriter::Create() {
    return m_impl->Create();
}

int AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
    return m_impl->Write(bytes);
}

int AtomicFileWriter::Commit() {
    return m_impl->Commit();
}

void AtomicFileWriter::Abort() {
    m_impl->Abort();
}

int AtomicFileWriter::WriteStandardOutput(std::span<const std::uint8_t> bytes) {
    return WriteAll(STDOUT_FILENO, bytes);
}

int AtomicFileWriter::Impl::Create() {
    Abort();
    struct stat existing {};
    if (::stat(m_target.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            // A device or pipe cannot be replaced by renaming; write to it as it is. Opened without waiting,
            // so a pipe nobody reads fails (ENXIO) instead of hanging the window; writes then block as usual.
            const int fd = ::open(m_target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            if (fd < 0) {
                return errno;
            }
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            m_fd = fd;
            m_finalPath = m_target;
            m_inPlace = true;
            return 0;
        }
        std::string finalPath = m_target;
        struct stat link {};
        if (::lstat(m_target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            char resolved[PATH_MAX];
            if (::realpath(m_target.c_str(), resolved) == nullptr) {
                return errno;
            }
            finalPath = resolved;
        }
        // Renaming needs only the folder's permission; a file the user may not write stays as it is.
        if (::faccessat(AT_FDCWD, finalPath.c_str(), W_OK, AT_EACCESS) != 0) {
            return errno;
        }
        return CreateTemp(finalPath, &existing);
    }
    if (errno != ENOENT) {
        return errno;
    }
    // Saving through a link that names no file yet creates that file; the link stays a link.
    std::string finalPath;
    if (const int error = CreationPath(m_target, &finalPath); error != 0) {
        return error;
    }
    return CreateTemp(finalPath, nullptr);
}

int AtomicFileWriter::Impl::CreateTemp(const std::string& finalPath, const struct stat* existing) {
    // A new file gets the usual 0666 less the umask; a replacement gets the old file's bits below.
    const mode_t mode = existing != nullptr ? 0600 : 0666;
    int fd = ::open(FolderOf(finalPath).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0) {
        // EOPNOTSUPP: a file system without unnamed files; EISDIR or EINVAL: a kernel without them.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return errno;
        }
        if (const int error = CreateNamedTemp(finalPath, mode); error != 0) {
            return error;
        }
        fd = m_fd;
    }
    if (existing != nullptr) {
        // Owner first: changing it clears set-id bits, which the mode then restores.
        if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
            // Not permitted for another user's file: the new file stays ours, as a rewrite would not.
        }
        ::fchmod(fd, existing->st_mode & 07777);
    }
    m_fd = fd;
    m_finalPath = finalPath;
    return 0;
}

int AtomicFileWriter::Impl::CreateNamedTemp(const std::string& finalPath, mode_t mode) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string tempPath = TempName(finalPath, random);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return errno;
        }
        m_fd = fd;
        m_tempPath = std::move(tempPath);
        return 0;
    }
    return EEXIST;
}

int AtomicFileWriter::Impl::LinkUnnamed() {
    std::random_device seed;
    std::mt19937 random(seed());
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string tempPath = TempName(m_finalPath, random);
        // Through /proc any user may link the file; without /proc only a privileged one can.
        int linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, tempPath.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT) {
            linked = ::linkat(m_fd, "", AT_FDCWD, tempPath.c_str(), AT_EMPTY_PATH);
        }
        if (linked == 0) {
            m_tempPath = std::move(tempPath);
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

int AtomicFileWriter::Impl::Write(std::span<const std::uint8_t> bytes) {
    if (m_fd < 0) {
        return EBADF;
    }
    return WriteAll(m_fd, bytes);
}

int AtomicFileWriter::Impl::Commit() {
    if (m_fd < 0) {
        return EBADF;
    }
    if (m_inPlace) {
        m_inPlace = false;
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) != 0 && errno != EINTR ? errno : 0;
    }
    // The contents reach the disk before they get a name.
    if (::fsync(m_fd) != 0) {
        const int error = errno;
        Abort();
        return error;
    }
    if (m_tempPath.empty()) {
        if (const int error = LinkUnnamed(); error != 0) {
            Abort();
            return error;
        }
    }
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        Abort();
        return error;
    }
    if (::rename(m_tempPath.c_str(), m_finalPath.c_str()) != 0) {
        const int error = errno;
        Abort();
        return error;
    }
    m_tempPath.clear();
    SyncFolder(FolderOf(m_finalPath));
    return 0;
}

void AtomicFileWriter::Impl::Abort() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
    m_inPlace = false;
}

} // namespace fenro
