/*
 * Opens an input file exclusively and sorts its handle into disk file, pipe or character device,
 * then wraps it in a C runtime descriptor that Read uses. Open returns 0 or an errno-style code
 * (or kNotAFile), and on success records the length, identity and wait callback. A pipe with
 * nothing in it yet is refused with EAGAIN when no wait callback is given; otherwise it is handed
 * to the callback once wrapped. Close drops both the descriptor and the callback.
 */
#include "platform/InputFile.h"

#include "platform/win32/Win32Text.h"

#include <fcntl.h>
#include <io.h>
#include <utility>

namespace fenro {

InputFile::~InputFile() {
    Close();
}

int InputFile::Open(const std::string& path, WaitForInput wait, Accept accept) {
    Close();
    const std::wstring wide = win32::Wide(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return EISDIR;
    }
    // Not shared: nobody changes the file while it is read.
    const HANDLE file =
        ::CreateFileW(wide.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return win32::ErrnoOf(::GetLastError());
    }
    const DWORD type = ::GetFileType(file);
    // A character device, such as a console, is refused when only files and pipes are accepted.
    if (accept == Accept::FilesAndPipes && type == FILE_TYPE_CHAR) {
        ::CloseHandle(file);
        return kNotAFile;
    }
    const bool pipe = type == FILE_TYPE_PIPE;
    const bool stream = type != FILE_TYPE_DISK;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    LARGE_INTEGER size{};
    const bool sized = !stream && ::GetFileSizeEx(file, &size) != 0;
    // A pipe whose writer has written nothing yet is not an empty file.
    DWORD waiting = 0;
    if (pipe && ::PeekNamedPipe(file, nullptr, 0, nullptr, &waiting, nullptr) && waiting == 0) {
        if (!wait) {
            ::CloseHandle(file);
            return EAGAIN;
        }
    }
    // From here on the descriptor owns the handle, so later failures close it with _close instead
    // of CloseHandle.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(file);
        return EMFILE;
    }
    if (pipe && waiting == 0 && wait) {
        if (const int error = wait(fd); error != 0) {
            ::_close(fd);
            return error;
        }
    }
    m_fd = fd;
    // Pipes, devices and files whose size could not be read get length 0.
    m_length = sized && size.QuadPart > 0 ? static_cast<std::uint64_t>(size.QuadPart) : 0;
    m_pipe = pipe;
    m_stream = stream;
    m_wait = std::move(wait);
    m_identity =
        known ? FileIdentity{info.dwVolumeSerialNumber,
                             (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
                             !stream}
              : FileIdentity{};
    return 0;
}

void InputFile::Close() {
    if (m_fd >= 0) {
        ::_close(m_fd);
        m_fd = -1;
    }
    m_wait = nullptr;
}

std::ptrdiff_t InputFile::Read(std::span<std::uint8_t> bytes, int* error) {
    // A pipe's read waits for its writer; Windows has no read that does not.
    const unsigned ask = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
    const int got = ::_read(m_fd, bytes.data(), ask);
    if (got >= 0) {
        return got;
    }
    if (m_pipe && errno == EPIPE) {
        return 0; // the writer has gone
    }
    *error = errno;
    return -1;
}

} // namespace fenro
