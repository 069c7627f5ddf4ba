#pragma once

#include "platform/LowLatencyMode.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace fenro {

class StopSignal;

// The operating system's side of the board's serial port: the exclusive open with the board's line
// settings and the purge, the "in use" lock that comes before it, reads that never wait, writes with the
// link's time-out, the reader thread's wait for bytes and its release, and the blocking reads of the fast
// pace. POSIX: a termios device, its lock file and the driver's low-latency mode. Windows: a COM port
// opened overlapped, and a named mutex per port as the lock. One thread reads at a time (the reader
// thread, or the thread that holds it); Write and Wake may come from another.
class SerialPort {
public:
    // lockPlace: where the port's "in use" lock lives (POSIX: the lock files' folder; Windows: the prefix
    // of the mutex's name). serialInfo: the Linux driver's requests, replaceable in tests.
    explicit SerialPort(std::string lockPlace = DefaultLockPlace(),
                        LowLatencyMode::SerialInfoCalls serialInfo = LowLatencyMode::SystemCalls());
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // /run/lock (or /var/lock); on Windows "Local\Fenro-".
    static std::string DefaultLockPlace();
    // The device path a port name stands for: "ttyUSB0" is /dev/ttyUSB0 and a name starting with '/' is
    // used as it is; on Windows "COM7" is \\.\COM7.
    static std::string PortPath(const std::string& portName);

    // Takes the lock, opens path exclusively, sets the line and empties both directions. Empty when the
    // port is open, else why not ("in use (lock file ...)", "No such file or directory"); nothing is then
    // left open or locked.
    std::string Open(const std::string& path);
    void Close();
    bool IsOpen() const;
    bool HoldsLock() const;
#ifndef _WIN32
    int Fd() const;
#endif

    // Bytes read without waiting (also with blocking reads on), 0 when none wait, -1 when the port is gone.
    long ReadNow(std::uint8_t* buffer, unsigned max);
    // How many received bytes wait in the driver; 0 when it cannot tell.
    unsigned Waiting();
    // 0 when all count bytes went out within 1 ms a byte plus 50 ms; 1 otherwise.
    int Write(const std::uint8_t* data, int count);

    // The reader thread's wait: returns when bytes wait (readable), the port hung up (gone) or Wake was
    // called (woken). watchPort false: only Wake ends it, for a reader whose port is gone.
    struct Events {
        bool readable = false;
        bool gone = false;
        bool woken = false;
    };
    Events WaitEvents(bool watchPort);
    // Ends the reader's wait, now or the next time it waits, until ClearWake.
    void Wake();
    void ClearWake();

    // For a thread that waits for the port itself: true when bytes wait before the deadline; false at the
    // deadline, when stop asks to end (stop may be null) or the port is gone. watchPort false: only the
    // time or the stop end it.
    bool WaitReadable(std::chrono::steady_clock::time_point deadline, const StopSignal* stop,
                      bool watchPort = true);

    // While no reader thread runs: reads that wait until bytes come or about kBlockingReadMs has passed.
    // False (nothing changed) when the port refuses.
    bool SetBlockingReads(bool on);
    bool BlockingReads() const;
    // One blocking read: bytes, 0 (silence, or a signal), -1 when the port is gone.
    long ReadBlocking(std::uint8_t* buffer, unsigned max);
    static constexpr int kBlockingReadMs = 100;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace fenro
