#include "serial/SerialLink.h"

#include "platform/ThreadCpuTime.h"
#include "serial/ReceiveRing.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

namespace fenro {

SerialLink::SerialLink(ReceiveRing& ring, std::string lockPlace, LowLatencyMode::SerialInfoCalls serialInfo)
    : m_ring(ring), m_port(std::move(lockPlace), std::move(serialInfo)) {}

SerialLink::~SerialLink() {
    Close();
}

bool SerialLink::IsOpen() const {
    return m_port.IsOpen();
}

int SerialLink::Open(const std::string& portName) {
    Close();
    m_hungUp.store(false);
    m_openFailure.clear();

    const std::string path = PortPath(portName);
    if (std::string failure = m_port.Open(path); !failure.empty()) {
        return Refuse(path, failure);
    }
    m_ring.Reset();
    // From now on emptying the ring also reads the port dry.
    m_ring.AttachPort([this](std::uint8_t* buffer, unsigned max) { return ReadNow(buffer, max); });
    m_largestRead.store(0);
    try {
        m_reader = std::thread(&SerialLink::ReaderLoop, this);
    } catch (const std::system_error& failure) {
        Close();
        return Refuse(path, std::strerror(failure.code().value()));
    }
    return 0;
}

int SerialLink::Refuse(const std::string& path, const std::string& reason) {
    m_openFailure = "Can't open " + path + ": " + reason;
    return 1;
}

void SerialLink::HoldReader() {
    if (!m_reader.joinable()) {
        return;
    }
    m_port.Wake();
    m_reader.join();
    m_port.ClearWake(); // ready for the next
}

void SerialLink::ReleaseReader() {
    if (!m_port.IsOpen() || m_reader.joinable()) {
        return;
    }
    SetBlockingReads(false); // the reader's reads must never block
    try {
        m_reader = std::thread(&SerialLink::ReaderLoop, this);
    } catch (const std::system_error&) {
        // Nothing would reach the ring any more: treat the link as gone, so the next command reconnects.
        m_hungUp.store(true);
    }
}

bool SerialLink::SetBlockingReads(bool on) {
    if (on && m_reader.joinable()) {
        return !on;
    }
    return m_port.SetBlockingReads(on);
}

long SerialLink::ReceiveBlocking() {
    if (!m_port.IsOpen() || !m_port.BlockingReads()) {
        return -1;
    }
    std::uint8_t buffer[kReadChunk];
    // No lock across the read: the reader thread is held, so nothing else reads the port or fills the ring.
    const long got = m_port.ReadBlocking(buffer, kReadChunk);
    if (got > 0) {
        LateReaderPause(buffer, got);
        m_ring.Put(buffer, static_cast<unsigned>(got));
    } else if (got < 0) {
        m_hungUp.store(true);
    }
    return got;
}

long SerialLink::ReceiveNow() {
    if (!m_port.IsOpen()) {
        return -1;
    }
    std::uint8_t buffer[kReadChunk];
    return m_ring.PutFrom(buffer, kReadChunk,
                          [this](std::uint8_t* into, unsigned max) { return ReadForRing(into, max); });
}

long SerialLink::ReadForRing(std::uint8_t* buffer, unsigned max) {
    const long got = ReadNow(buffer, max);
    LateReaderPause(buffer, got);
    return got;
}

void SerialLink::LateReaderPause(const std::uint8_t* bytes, long got) {
    if (got > 0 && m_readerPause) {
        m_readerPause({bytes, static_cast<std::size_t>(got)});
    }
}

void SerialLink::Close() {
    if (m_reader.joinable()) {
        m_port.Wake();
        m_reader.join();
    }
    m_ring.AttachPort({});
    m_port.Close();
    m_hungUp.store(false);
    m_ring.Reset();
}

int SerialLink::Write(const std::uint8_t* data, int count) {
    return m_port.Write(data, count);
}

void SerialLink::ReaderLoop() {
    std::uint8_t buffer[kReadChunk];
    bool watchPort = true;
    for (;;) {
        const SerialPort::Events events = m_port.WaitEvents(watchPort);
        if (events.woken) {
            return; // Close asked us to stop
        }
        if (!watchPort) {
            continue;
        }
        bool alive = true;
        if (events.readable) {
            alive = ReadWaiting(buffer);
        }
        if (events.gone || !alive) {
            // The port is gone (adapter unplugged, other end of a pseudo-terminal closed). Waiting on it
            // again would return at once forever, so from now on only the stop request is awaited; the
            // running operation ends by its own time-out, and the next command opens afresh.
            watchPort = false;
            m_hungUp.store(true);
        }
    }
}

bool SerialLink::ReadWaiting(std::uint8_t* buffer) {
    // The read and the put happen under the ring's lock: a Discard never finds a byte between the two.
    const ReceiveRing::PortRead read = [this](std::uint8_t* into, unsigned max) {
        return ReadForRing(into, max);
    };
    for (;;) {
        const unsigned waiting = m_port.Waiting();
        // Never ask for more than waits, so the read ends at once; ask for one byte when the driver reports
        // none, which tells a hung-up port (0 or EIO) from a spurious wake-up (EAGAIN).
        const unsigned ask = std::clamp(std::max(waiting, 1u), 1u, kReadChunk);
        unsigned largest = m_largestRead.load(std::memory_order_relaxed);
        while (ask > largest && !m_largestRead.compare_exchange_weak(largest, ask)) {
        }
        const long got = m_ring.PutFrom(buffer, ask, read);
        if (got > 0 && waiting > static_cast<unsigned long>(got)) {
            continue;
        }
        return got >= 0;
    }
}

long SerialLink::ReadNow(std::uint8_t* buffer, unsigned max) {
    const long got = m_port.ReadNow(buffer, max);
    if (got < 0) {
        m_hungUp.store(true);
    }
    return got;
}

std::int64_t SerialLink::ReaderCpuTimeNs() {
    if (!m_reader.joinable()) {
        return -1;
    }
    return ThreadCpuTimeNs(m_reader);
}

} // namespace fenro
