#pragma once

#include "platform/SerialPort.h"
#include "serial/ByteLink.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <utility>

namespace fenro {

class ReceiveRing;
class StopSignal;

// The one serial connection to the board: the port opened exclusively with the board's line settings
// (SerialPort, the system's side), and a reader thread that moves every received byte into the
// ReceiveRing. The port's "in use" lock is taken before the open and dropped at close.
class SerialLink : public ByteLink {
public:
    // lockPlace and serialInfo are injectable so tests use a temporary folder and see the driver requests.
    explicit SerialLink(ReceiveRing& ring, std::string lockPlace = SerialPort::DefaultLockPlace(),
                        LowLatencyMode::SerialInfoCalls serialInfo = LowLatencyMode::SystemCalls());
    ~SerialLink() override;
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    // portName: "ttyUSB0" opens /dev/ttyUSB0, a name starting with '/' is used as it is; "COM7" opens
    // \\.\COM7 on Windows.
    int Open(const std::string& portName) override;
    void Close() override;
    int Write(const std::uint8_t* data, int count) override;

    // True once the reader has seen the open port hang up (adapter unplugged); cleared by Open.
    bool HungUp() const override { return m_hungUp.load(); }
    std::string OpenFailure() const override { return m_openFailure; }

    bool IsOpen() const;

    // For a thread that receives from the port itself (the fast pace): the reader thread is held
    // (stopped, the port left open) until ReleaseReader, and ReceiveNow moves what waits at the port into
    // the ring without blocking. WaitReadable waits for the port.
    void HoldReader();
    void ReleaseReader();
#ifndef _WIN32
    // The open port's descriptor (-1 while closed), for an event loop that watches it.
    int PortFd() const {
        return m_port.Fd();
    }
#endif
    // True when bytes wait at the port before the deadline; false at the deadline, at a stop request
    // (stop may be null) or when the port is gone. watchPort false: a sleep that a stop request cuts short.
    bool WaitReadable(std::chrono::steady_clock::time_point deadline, const StopSignal* stop,
                      bool watchPort = true) {
        return m_port.WaitReadable(deadline, stop, watchPort);
    }
    // Bytes moved into the ring (0 when none waited); -1 when the port is gone (HungUp is then true).
    long ReceiveNow();
    // While the reader is held: reads of the port may block, so the wait for an answer is one read with no
    // poll before it. False (nothing changed) when the port refuses; ReleaseReader and Close end it. Writes
    // then block too, which a request of a few bytes into an idle line's queue never does for long.
    bool SetBlockingReads(bool on);
    bool BlockingReads() const {
        return m_port.BlockingReads();
    }
    // With blocking reads: waits in one read until bytes come or about kBlockingReadMs has passed (less
    // when a signal comes) and moves them into the ring. Bytes, 0, or -1 when the port is gone.
    long ReceiveBlocking();
    static constexpr int kBlockingReadMs = SerialPort::kBlockingReadMs;
    bool HoldsLockFile() const {
        return m_port.HoldsLock();
    }
    // The device path a port name stands for.
    static std::string PortPath(const std::string& portName) {
        return SerialPort::PortPath(portName);
    }

    // For tests: the largest number of bytes one read of the reader thread asked for since Open.
    unsigned LargestReadRequest() const {
        return m_largestRead.load();
    }
    // For tests: CPU time the reader thread has used, in nanoseconds; -1 while no reader runs.
    std::int64_t ReaderCpuTimeNs();
    // For tests: called by the reader thread with the bytes of each read of the port before it puts them,
    // to stand for a reader that this machine schedules late. Set before Open.
    using ReaderPause = std::function<void(std::span<const std::uint8_t> bytes)>;
    void SetReaderPause(ReaderPause pause) {
        m_readerPause = std::move(pause);
    }

private:
    static constexpr unsigned kReadChunk = 256;

    // Open's failure: notes the path and the reason for OpenFailure; returns 1.
    int Refuse(const std::string& path, const std::string& reason);
    void ReaderLoop();
    // Moves what waits at the port into the ring. False when the port is gone (hung up, unplugged).
    bool ReadWaiting(std::uint8_t* buffer);
    // One read that does not block (also with blocking reads on): bytes read, 0 when none wait, -1 (and
    // HungUp) when the port is gone.
    long ReadNow(std::uint8_t* buffer, unsigned max);
    // ReadNow, then the test's reader pause with what it got: what goes into the ring.
    long ReadForRing(std::uint8_t* buffer, unsigned max);
    void LateReaderPause(const std::uint8_t* bytes, long got);

    ReceiveRing& m_ring;
    SerialPort m_port;
    std::thread m_reader;
    std::atomic<unsigned> m_largestRead{0};
    std::atomic<bool> m_hungUp{false};
    ReaderPause m_readerPause;
    std::string m_openFailure;
};

} // namespace fenro
