#pragma once

#include "serial/ByteLink.h"
#include "serial/LowLatencyMode.h"
#include "serial/SerialLockFile.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <utility>

namespace fenro {

class ReceiveRing;

// The one serial connection to the board: termios port opened exclusively with the board's line settings,
// and a reader thread that moves every received byte into the ReceiveRing. The port's lock file is taken
// before the open and dropped at close; the driver is asked for low latency while the port is open.
class SerialLink : public ByteLink {
public:
    // lockFolder and serialInfo are injectable so tests use a temporary folder and see the driver requests.
    explicit SerialLink(ReceiveRing& ring, std::string lockFolder = SerialLockFile::DefaultFolder(),
                        LowLatencyMode::SerialInfoCalls serialInfo = LowLatencyMode::SystemCalls());
    ~SerialLink() override;
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    // portName: "ttyUSB0" opens /dev/ttyUSB0; a name starting with '/' is used as it is.
    int Open(const std::string& portName) override;
    void Close() override;
    int Write(const std::uint8_t* data, int count) override;

    // True once the reader has seen the open port hang up (adapter unplugged); cleared by Open.
    bool HungUp() const override { return m_hungUp.load(); }
    std::string OpenFailure() const override { return m_openFailure; }

    bool IsOpen() const;

    // For a thread that receives from the port itself (the fast pace): the reader thread is held
    // (stopped, the port left open) until ReleaseReader, and ReceiveNow moves what waits at the port into
    // the ring without blocking. PortFd is what to wait on.
    void HoldReader();
    void ReleaseReader();
    int PortFd() const { return m_portFd; }
    // Bytes moved into the ring (0 when none waited); -1 when the port is gone (HungUp is then true).
    long ReceiveNow();
    // While the reader is held: reads of the port may block, so the wait for an answer is one read with no
    // poll before it. False (nothing changed) when the port refuses; ReleaseReader and Close end it. Writes
    // then block too, which a request of a few bytes into an idle line's queue never does for long.
    bool SetBlockingReads(bool on);
    bool BlockingReads() const { return m_blockingReads; }
    // With blocking reads: waits in one read until bytes come or about kBlockingReadMs has passed (less
    // when a signal comes) and moves them into the ring. Bytes, 0, or -1 when the port is gone.
    long ReceiveBlocking();
    static constexpr int kBlockingReadMs = 100;
    bool HoldsLockFile() const { return m_lock.Held(); }
    // The device path a port name stands for.
    static std::string PortPath(const std::string& portName);

    // For tests: the largest number of bytes one read of the reader thread asked for since Open.
    unsigned LargestReadRequest() const { return m_largestRead.load(); }
    // For tests: CPU time the reader thread has used, in nanoseconds; -1 while no reader runs.
    std::int64_t ReaderCpuTimeNs();
    // For tests: called by the reader thread with the bytes of each read of the port before it puts them,
    // to stand for a reader that this machine schedules late. Set before Open.
    using ReaderPause = std::function<void(std::span<const std::uint8_t> bytes)>;
    void SetReaderPause(ReaderPause pause) { m_readerPause = std::move(pause); }

private:
    static constexpr unsigned kReadChunk = 256;

    void ConfigureLine();
    // Open's failure: notes the path and the reason for OpenFailure; returns 1.
    int Refuse(const std::string& path, const std::string& reason);
    void ReaderLoop();
    // Moves what waits at the port into the ring. False when the port is gone (hung up, unplugged).
    bool ReadWaiting(std::uint8_t* buffer);
    // One read that does not block (also with blocking reads on): bytes read, 0 when none wait, -1 when
    // the port is gone.
    long ReadNow(std::uint8_t* buffer, unsigned max);
    // A read that returned nothing: true (and HungUp) when the port is gone.
    bool PortGone();
    // ReadNow, then the test's reader pause with what it got: what goes into the ring.
    long ReadForRing(std::uint8_t* buffer, unsigned max);
    void LateReaderPause(const std::uint8_t* bytes, long got);

    ReceiveRing& m_ring;
    int m_portFd = -1;
    int m_wakeFd = -1; // eventfd that releases the reader from its poll() when Close asks it to stop
    std::thread m_reader;
    std::atomic<unsigned> m_largestRead{0};
    std::atomic<bool> m_hungUp{false};
    bool m_blockingReads = false;
    SerialLockFile m_lock;
    LowLatencyMode m_lowLatency;
    ReaderPause m_readerPause;
    std::string m_openFailure;
};

} // namespace fenro
