/*
 * Keeps one log file open for appending while another program may read it, append to it or rename
 * it. Open accepts only disk files. TryLock takes an exclusive lock on the first byte without
 * waiting. IsAt compares the open file's volume and index with whatever now sits at the path, so a
 * file renamed away and replaced no longer matches. Close and CloseChecked both leave the handle
 * invalid.
 */
#include "platform/SharedLogFile.h"

#include "platform/win32/Win32Text.h"

#include <cstdlib>

namespace fenro {

namespace {

// False when either lookup fails, so an unreadable handle never counts as the same file.
bool SameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return ::GetFileInformationByHandle(a, &first) && ::GetFileInformationByHandle(b, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

HANDLE OpenShared(const std::string& path, DWORD access, DWORD disposition) {
    // Shared with the other program's reads, appends and renames (a rotation).
    return ::CreateFileW(win32::Wide(path).c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

struct SharedLogFile::Impl {
    HANDLE file = INVALID_HANDLE_VALUE;
};

SharedLogFile::SharedLogFile() : m_impl(std::make_unique<Impl>()) {}

SharedLogFile::~SharedLogFile() {
    Close();
}

std::string SharedLogFile::StateFolder() {
    const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
    return local != nullptr ? win32::Utf8(local) : std::string();
}

bool SharedLogFile::Open(const std::string& path) {
    Close();
    // With FILE_APPEND_DATA and no write access, every write goes to the file's current end, after
    // anything the other program appended. OPEN_ALWAYS creates a missing file.
    const HANDLE file = OpenShared(path, FILE_APPEND_DATA | SYNCHRONIZE, OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        return false;
    }
    m_impl->file = file;
    return true;
}

void SharedLogFile::Close() {
    if (m_impl->file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(m_impl->file);
        m_impl->file = INVALID_HANDLE_VALUE;
    }
}

bool SharedLogFile::CloseChecked() {
    const HANDLE file = m_impl->file;
    // The handle is cleared before closing, so the destructor does not close it again. With no
    // file open, the result is false.
    m_impl->file = INVALID_HANDLE_VALUE;
    return file != INVALID_HANDLE_VALUE && ::CloseHandle(file) != 0;
}

SharedLogFile::Lock SharedLogFile::TryLock() {
    OVERLAPPED start{};
    if (::LockFileEx(m_impl->file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
        return Lock::Taken; // released when the handle closes
    }
    // Any failure other than a lock held elsewhere, such as no file being open, reads as None.
    return ::GetLastError() == ERROR_LOCK_VIOLATION ? Lock::Busy : Lock::None;
}

bool SharedLogFile::IsAt(const std::string& path) const {
    const HANDLE named = OpenShared(path, 0, OPEN_EXISTING);
    if (named == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool same = SameFile(m_impl->file, named);
    ::CloseHandle(named);
    return same;
}

std::uintmax_t SharedLogFile::Size() const {
    LARGE_INTEGER size{};
    return ::GetFileSizeEx(m_impl->file, &size) ? static_cast<std::uintmax_t>(size.QuadPart) : 0;
}

bool SharedLogFile::Append(const std::string& text) {
    std::size_t done = 0;
    // WriteFile may write less than asked, so the rest is written again. A write of 0 bytes ends
    // the loop with failure instead of spinning.
    while (done < text.size()) {
        DWORD wrote = 0;
        if (!::WriteFile(m_impl->file, text.data() + done, static_cast<DWORD>(text.size() - done), &wrote,
                         nullptr) ||
            wrote == 0) {
            return false;
        }
        done += wrote;
    }
    return true;
}

} // namespace fenro
