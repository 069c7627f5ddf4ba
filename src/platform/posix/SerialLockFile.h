#pragma once

#include <string>

namespace fenro {

// The system's serial lock file, as minicom, picocom and cu use it: "LCK..<device>" in the lock folder,
// holding the owner's PID as ten ASCII digits and a newline. A lock of a live process means the port is
// busy; a lock whose process is gone is removed; otherwise we announce our own use of the port with one.
class SerialLockFile {
public:
    enum class Result {
        Taken,    // our lock file is in place
        Busy,     // another live process holds the port
        NotTaken, // the folder cannot be written (or is missing): the port is used without a lock
    };

    // lockFolder is injectable so tests use a temporary folder; the program uses DefaultFolder().
    explicit SerialLockFile(std::string lockFolder = DefaultFolder());
    ~SerialLockFile();
    SerialLockFile(const SerialLockFile&) = delete;
    SerialLockFile& operator=(const SerialLockFile&) = delete;

    // /run/lock, or /var/lock where /run/lock is missing.
    static std::string DefaultFolder();
    // "LCK.." and the device's path below /dev with '/' turned into '_', after following symbolic links
    // (/dev/ttyUSB0 -> LCK..ttyUSB0, /dev/pts/3 -> LCK..pts_3); a device outside /dev gives its file name.
    static std::string LockName(const std::string& devicePath);

    // Releases a lock still held, then tries to take the one of devicePath.
    Result Acquire(const std::string& devicePath);
    // Removes our lock file, if we hold one and it is still ours.
    void Release();

    bool Held() const { return !m_heldPath.empty(); }
    // Why the last Acquire found the port busy: the lock file and its PID, e.g. "/run/lock/LCK..ttyUSB0
    // holds PID 1234". Empty after any other result.
    const std::string& Refusal() const { return m_refusal; }
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
    std::string m_heldPath;
    std::string m_refusal;
};

} // namespace fenro
