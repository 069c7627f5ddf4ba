/*
 * Converts between the program's UTF-8 strings and the UTF-16 strings the wide Windows API takes,
 * each by a size query followed by the conversion. Also maps Windows error codes to errno values.
 */
#pragma once

#include <windows.h>

#include <cerrno>
#include <string>

namespace fenro::win32 {

// The program's UTF-8 text as the wide-character API takes it, and back.
inline std::wstring Wide(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    // The explicit length leaves out any terminator and keeps embedded nulls. A failed query gives
    // 0 and so an empty result. The two UTF-8 bytes of é become one wide unit.
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

inline std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    // The reverse of Wide: the one wide unit of é becomes two bytes.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr,
                          nullptr);
    return text;
}

// The errno that tells the same story as a system error code, for the callers' messages.
inline int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    // Every code not listed reads as EIO, so callers always get a nonzero errno.
    default:
        return EIO;
    }
}

} // namespace fenro::win32
