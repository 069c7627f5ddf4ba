#include "serial/SerialLink.h"

#include "serial/ReceiveRing.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace fenro {

namespace {

// Write time-out: 1 ms per byte plus 50 ms.
constexpr int kWriteMsPerByte = 1;
constexpr int kWriteMsConstant = 50;

void CloseFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

} // namespace

SerialLink::SerialLink(ReceiveRing& ring, std::string lockFolder, LowLatencyMode::SerialInfoCalls serialInfo)
    : m_ring(ring), m_lock(std::move(lockFolder)), m_lowLatency(std::move(serialInfo)) {}

SerialLink::~SerialLink() {
    Close();
}

std::string SerialLink::PortPath(const std::string& portName) {
    if (!portName.empty() && portName.front() == '/') {
        return portName;
    }
    return "/dev/" + portName;
}

bool SerialLink::IsOpen() const {
    return m_portFd >= 0;
}

int SerialLink::Open(const std::string& portName) {
    Close();
    m_hungUp.store(false);
    m_openFailure.clear();

    // The lock file comes first: terminal programs announce their use of a port only there, and opening a
    // port they hold would already disturb their line.
    const std::string path = PortPath(portName);
    if (m_lock.Acquire(path) == SerialLockFile::Result::Busy) {
        return Refuse(path, "in use (lock file " + m_lock.Refusal() + ")");
    }
    // Non-blocking, so neither a missing carrier at open nor a full output queue can hang the UI thread.
    m_portFd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_portFd < 0) {
        const int error = errno;
        m_lock.Release();
        return Refuse(path, std::strerror(error));
    }
    // Exclusive: flock keeps out a second open by us and by every program that honours the lock (root
    // included); TIOCEXCL keeps out everyone else but root.
    if (::flock(m_portFd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(m_portFd, TIOCEXCL) != 0) {
        const int error = errno;
        CloseFd(m_portFd);
        m_lock.Release();
        return Refuse(path, error == EWOULDBLOCK ? "in use by another program, which holds it locked"
                                                 : std::strerror(error));
    }

    // Line settings and purge; a setting the port refuses is ignored (pseudo-terminals refuse some).
    // Linux has no counterpart of asking the driver for 2048-byte queues: the tty layer sizes its own.
    ConfigureLine();
    m_lowLatency.Enter(m_portFd);
    ::tcflush(m_portFd, TCIOFLUSH);

    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd < 0) {
        const int error = errno;
        Close();
        return Refuse(path, std::strerror(error));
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
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(m_wakeFd, &one, sizeof one);
    m_reader.join();
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t drained = ::read(m_wakeFd, &count, sizeof count); // ready for the next
}

void SerialLink::ReleaseReader() {
    if (m_portFd < 0 || m_reader.joinable()) {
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
    if (m_portFd < 0 || on == m_blockingReads || (on && m_reader.joinable())) {
        return on == m_blockingReads;
    }
    termios tio{};
    if (::tcgetattr(m_portFd, &tio) != 0) {
        return false;
    }
    const termios before = tio;
    // VMIN 0 with VTIME: a blocking read returns as soon as a byte is there, or empty after VTIME tenths.
    tio.c_cc[VMIN] = on ? 0 : 1;
    tio.c_cc[VTIME] = on ? kBlockingReadMs / 100 : 0;
    const int flags = ::fcntl(m_portFd, F_GETFL);
    if (flags < 0 || ::tcsetattr(m_portFd, TCSANOW, &tio) != 0) {
        return false;
    }
    if (::fcntl(m_portFd, F_SETFL, on ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) != 0) {
        ::tcsetattr(m_portFd, TCSANOW, &before);
        return false;
    }
    m_blockingReads = on;
    return true;
}

long SerialLink::ReceiveBlocking() {
    if (m_portFd < 0 || !m_blockingReads) {
        return -1;
    }
    std::uint8_t buffer[kReadChunk];
    // No lock across the read: the reader thread is held, so nothing else reads the port or fills the ring.
    const ssize_t got = ::read(m_portFd, buffer, kReadChunk);
    if (got > 0) {
        LateReaderPause(buffer, got);
        m_ring.Put(buffer, static_cast<unsigned>(got));
        return static_cast<long>(got);
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
        return 0; // a signal: the caller looks whether it asks to stop
    }
    if (got == 0 && !PortGone()) {
        return 0; // VTIME has passed
    }
    m_hungUp.store(true);
    return -1;
}

bool SerialLink::PortGone() {
    // A hung-up port reads empty at once, like a VTIME that has passed; its poll tells them apart.
    pollfd pfd{m_portFd, POLLIN, 0};
    if (::poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        m_hungUp.store(true);
        return true;
    }
    return false;
}

long SerialLink::ReceiveNow() {
    if (m_portFd < 0) {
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

void SerialLink::ConfigureLine() {
    termios tio{};
    if (::tcgetattr(m_portFd, &tio) != 0) {
        return;
    }
    ::cfsetispeed(&tio, B115200);
    ::cfsetospeed(&tio, B115200);
    // 8 data bits, 2 stop bits, receiver on, modem lines ignored. Parity generation (PARENB, PARODD) and
    // hardware flow control (CRTSCTS) stay as the port reported them.
    tio.c_cflag = (tio.c_cflag & ~tcflag_t{CSIZE}) | CS8 | CSTOPB | CREAD | CLOCAL;
    // Binary mode: raw input and output. Software flow control goes too: with IXON/IXOFF left on, the data
    // bytes 0x11 and 0x13 of the board's answers would be swallowed by the line discipline.
    tio.c_iflag &= ~tcflag_t{INPCK | IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC |
                             IXON | IXOFF | IXANY};
    tio.c_oflag &= ~tcflag_t{OPOST};
    tio.c_lflag &= ~tcflag_t{ECHO | ECHONL | ICANON | ISIG | IEXTEN};
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    ::tcsetattr(m_portFd, TCSANOW, &tio);
}

void SerialLink::Close() {
    if (m_reader.joinable()) {
        const std::uint64_t one = 1;
        // The eventfd counter cannot overflow from one write, so this always wakes the reader.
        [[maybe_unused]] const ssize_t ignored = ::write(m_wakeFd, &one, sizeof one);
        m_reader.join();
    }
    m_ring.AttachPort({});
    CloseFd(m_wakeFd);
    if (m_portFd >= 0) {
        m_lowLatency.Leave(m_portFd);
        ::ioctl(m_portFd, TIOCNXCL); // the exclusive flag belongs to the tty, not to our descriptor
        CloseFd(m_portFd);
    }
    m_blockingReads = false;
    m_lock.Release();
    m_hungUp.store(false);
    m_ring.Reset();
}

int SerialLink::Write(const std::uint8_t* data, int count) {
    if (m_portFd < 0 || count < 0 || (count > 0 && data == nullptr)) {
        return 1;
    }
    // Never tcdrain(): it has no time-out. The write ends when the port has taken every byte or the
    // deadline has passed.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() +
        std::chrono::milliseconds(kWriteMsPerByte * static_cast<long long>(count) + kWriteMsConstant);
    const std::size_t total = static_cast<std::size_t>(count);
    std::size_t done = 0;
    while (done < total) {
        const ssize_t written = ::write(m_portFd, data + done, total - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            return 1;
        }
        // The port's output queue is full: wait until it takes more or the deadline passes.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return 1;
        }
        pollfd pfd{m_portFd, POLLOUT, 0};
        const int ready = ::poll(&pfd, 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) {
            return 1;
        }
        if (ready > 0 && (pfd.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            return 1;
        }
    }
    return 0;
}

void SerialLink::ReaderLoop() {
    std::uint8_t buffer[kReadChunk];
    pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {m_portFd, POLLIN, 0}};
    nfds_t watched = 2;
    for (;;) {
        const int ready = ::poll(fds, watched, -1);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (fds[0].revents != 0) {
            return; // Close asked us to stop
        }
        if (watched == 2 && fds[1].revents != 0) {
            bool alive = true;
            if ((fds[1].revents & POLLIN) != 0) {
                alive = ReadWaiting(buffer);
            }
            if ((fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
                alive = false;
            }
            if (!alive) {
                // The port is gone (adapter unplugged, other end of a pseudo-terminal closed). Polling it
                // again would return at once forever, so from now on only the stop request is awaited;
                // the running operation ends by its own time-out, and the next command opens afresh.
                watched = 1;
                m_hungUp.store(true);
            }
        }
    }
}

bool SerialLink::ReadWaiting(std::uint8_t* buffer) {
    // The read and the put happen under the ring's lock: a Discard never finds a byte between the two.
    const ReceiveRing::PortRead read = [this](std::uint8_t* into, unsigned max) {
        return ReadForRing(into, max);
    };
    for (;;) {
        int waiting = 0;
        if (::ioctl(m_portFd, FIONREAD, &waiting) != 0) {
            waiting = 0;
        }
        // Never ask for more than waits, so the read ends at once; ask for one byte when the driver reports
        // none, which tells a hung-up port (0 or EIO) from a spurious wake-up (EAGAIN).
        const unsigned ask = std::clamp(static_cast<unsigned>(std::max(waiting, 1)), 1u, kReadChunk);
        unsigned largest = m_largestRead.load(std::memory_order_relaxed);
        while (ask > largest && !m_largestRead.compare_exchange_weak(largest, ask)) {
        }
        const long got = m_ring.PutFrom(buffer, ask, read);
        if (got > 0 && waiting > got) {
            continue;
        }
        return got >= 0;
    }
}

long SerialLink::ReadNow(std::uint8_t* buffer, unsigned max) {
    if (m_blockingReads) {
        // A read would wait: ask first how many bytes wait, and read only those.
        int waiting = 0;
        if (::ioctl(m_portFd, FIONREAD, &waiting) != 0) {
            m_hungUp.store(true);
            return -1;
        }
        if (waiting <= 0) {
            return PortGone() ? -1 : 0;
        }
        max = std::min(max, static_cast<unsigned>(waiting));
    }
    for (;;) {
        const ssize_t got = ::read(m_portFd, buffer, max);
        if (got > 0) {
            return static_cast<long>(got);
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return 0;
        }
        // End of file or an error: the port is gone. Also seen here when the ring is emptied for a request.
        m_hungUp.store(true);
        return -1;
    }
}

std::int64_t SerialLink::ReaderCpuTimeNs() {
    if (!m_reader.joinable()) {
        return -1;
    }
    clockid_t clock{};
    timespec spent{};
    if (::pthread_getcpuclockid(m_reader.native_handle(), &clock) != 0 ||
        ::clock_gettime(clock, &spent) != 0) {
        return -1;
    }
    return static_cast<std::int64_t>(spent.tv_sec) * 1000000000LL + spent.tv_nsec;
}

} // namespace fenro
