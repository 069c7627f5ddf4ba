/*
 * Identifies the file at a path by its volume serial number and 64-bit file index, and tells
 * whether it is a regular disk file. The handle is opened with no access rights and is closed
 * before returning.
 */
#include "platform/FileIdentity.h"

#include "platform/win32/Win32Text.h"

namespace fenro {

std::optional<FileIdentity> FileIdentity::Of(const std::string& path) {
    // No access asked for, every kind of sharing allowed: looking must not disturb whoever has it open.
    const HANDLE file =
        ::CreateFileW(win32::Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    const bool regular =
        ::GetFileType(file) == FILE_TYPE_DISK && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    ::CloseHandle(file);
    if (!known) {
        return std::nullopt;
    }
    // The index halves join with high above low: high 1 and low 5 give 0x100000005.
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
                        regular};
}

} // namespace fenro
