#include "platform/AtomicFileWriter.h"

#include "platform/win32/Win32Text.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

namespace fenro {

namespace {

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        return L".";
    }
    return slash == 2 && path[1] == L':' ? path.substr(0, 3) : path.substr(0, slash);
}

std::wstring NameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

int WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        DWORD done = 0;
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!::WriteFile(file, bytes.data(), ask, &done, nullptr)) {
            return win32::ErrnoOf(::GetLastError());
        }
        if (done == 0) {
            return EIO;
        }
        bytes = bytes.subspan(done);
    }
    return 0;
}

} // namespace

struct AtomicFileWriter::Impl {
    explicit Impl(std::string targetPath) : target(win32::Wide(targetPath)) {}

    std::wstring target;
    std::wstring tempPath; // the temporary file beside the target, while it exists
    HANDLE file = INVALID_HANDLE_VALUE;
    bool inPlace = false; // a device (NUL, a console), written as it is
};

AtomicFileWriter::AtomicFileWriter(std::string target) : m_impl(std::make_unique<Impl>(std::move(target))) {}

AtomicFileWriter::~AtomicFileWriter() {
    Abort();
}

int AtomicFileWriter::Create() {
    Abort();
    Impl& writer = *m_impl;
    const DWORD attributes = ::GetFileAttributesW(writer.target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return EISDIR;
        }
        // A file the user may not write stays as it is, as a rewrite would leave it.
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return EACCES;
        }
    }
    // A device such as NUL cannot be replaced: it is written as it is.
    const HANDLE probe =
        ::CreateFileW(writer.target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        if (::GetFileType(probe) != FILE_TYPE_DISK) {
            writer.file = probe;
            writer.inPlace = true;
            return 0;
        }
        ::CloseHandle(probe);
    } else if (const DWORD error = ::GetLastError();
               error != ERROR_FILE_NOT_FOUND && attributes != INVALID_FILE_ATTRIBUTES) {
        return win32::ErrnoOf(error); // held open by another program without sharing, or not ours to write
    }
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        wchar_t suffix[16];
        std::swprintf(suffix, 16, L".%08x.tmp", static_cast<unsigned>(random()));
        std::wstring tempPath = FolderOf(writer.target) + L"\\." + NameOf(writer.target) + suffix;
        // Not shared: nobody reads the new contents half-written.
        const HANDLE file = ::CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
                continue;
            }
            return win32::ErrnoOf(error);
        }
        writer.file = file;
        writer.tempPath = std::move(tempPath);
        return 0;
    }
    return EEXIST;
}

int AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
    if (m_impl->file == INVALID_HANDLE_VALUE) {
        return EBADF;
    }
    return WriteAll(m_impl->file, bytes);
}

int AtomicFileWriter::Commit() {
    Impl& writer = *m_impl;
    if (writer.file == INVALID_HANDLE_VALUE) {
        return EBADF;
    }
    if (writer.inPlace) {
        writer.inPlace = false;
        ::CloseHandle(std::exchange(writer.file, INVALID_HANDLE_VALUE));
        return 0;
    }
    // The contents reach the disk before they get the target's name.
    if (!::FlushFileBuffers(writer.file)) {
        const int error = win32::ErrnoOf(::GetLastError());
        Abort();
        return error;
    }
    ::CloseHandle(std::exchange(writer.file, INVALID_HANDLE_VALUE));
    if (!::MoveFileExW(writer.tempPath.c_str(), writer.target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const int error = win32::ErrnoOf(::GetLastError());
        Abort();
        return error;
    }
    // The new file shows as the old one did, not hidden.
    const DWORD attributes = ::GetFileAttributesW(writer.target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        ::SetFileAttributesW(writer.target.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_HIDDEN});
    }
    writer.tempPath.clear();
    return 0;
}

void AtomicFileWriter::Abort() {
    Impl& writer = *m_impl;
    if (writer.file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(std::exchange(writer.file, INVALID_HANDLE_VALUE));
    }
    if (!writer.tempPath.empty()) {
        ::DeleteFileW(writer.tempPath.c_str());
        writer.tempPath.clear();
    }
    writer.inPlace = false;
}

int AtomicFileWriter::WriteStandardOutput(std::span<const std::uint8_t> bytes) {
    // Past the C runtime, whose text mode would turn every "\n" into "\r\n".
    std::fflush(stdout);
    return WriteAll(::GetStdHandle(STD_OUTPUT_HANDLE), bytes);
}

} // namespace fenro
