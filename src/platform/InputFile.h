#pragma once

#include "platform/FileIdentity.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace fenro {

// A file opened for reading, closed when the object ends (on Windows without sharing, and in binary mode).
// Reads loop over EINTR; errors come back as errno values so the caller can name the system's reason.
//
// A pipe, socket or character device with nothing to read yet is never taken for an empty file: nobody
// may have written yet. Open hands such an input to the caller's wait (the terminal waits for the
// writer, the window does not) and reads it only once there is something to read or the writer has gone.
class InputFile {
public:
    // Waits until fd has something to read: 0 when it has, else the errno Open gives back (EAGAIN: this
    // caller does not wait; ECANCELED: the wait was given up).
    using WaitForInput = std::function<int(int fd)>;

    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    enum class Accept { Any, FilesAndPipes };
    // Open's refusal of a device or socket under Accept::FilesAndPipes.
    static constexpr int kNotAFile = ENOTSUP;

    // 0 on success, else the errno. A folder is refused (EISDIR): it opens on Linux but cannot be read.
    // An input with nothing to read yet gives EAGAIN without a wait, else what the wait gives.
    int Open(const std::string& path, WaitForInput wait = {}, Accept accept = Accept::Any);
    void Close();

    // Length in bytes, taken when the file was opened; 0 for a pipe or device.
    std::uint64_t Length() const { return m_length; }
    // A pipe or socket: it has no length and is read until its writer closes it.
    bool IsPipe() const { return m_pipe; }
    // The identity of the file whatever name or link reached it.
    const FileIdentity& Identity() const { return m_identity; }

    // Reads up to bytes.size() bytes; returns the count (0 at the end) or -1 with the errno in *error
    // (the wait's errno when a wait for a slow writer failed).
    std::ptrdiff_t Read(std::span<std::uint8_t> bytes, int* error);
    // Reads until bytes is full or the file ends; returns the count or -1 with the errno in *error.
    std::ptrdiff_t ReadFull(std::span<std::uint8_t> bytes, int* error);

private:
    int m_fd = -1; // a C runtime descriptor on Windows too
    std::uint64_t m_length = 0;
    bool m_pipe = false;
    bool m_stream = false; // pipe, socket or character device: reads may wait for a writer
    WaitForInput m_wait;
    FileIdentity m_identity;
};

} // namespace fenro
