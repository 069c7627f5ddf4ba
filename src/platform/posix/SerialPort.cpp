#include "platform/SerialPort.h"

#include "platform/StopSignal.h"
#include "platform/posix/SerialLockFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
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

struct SerialPort::Impl {
    Impl(std::string lockFolder, LowLatencyMode::SerialInfoCalls serialInfo)
        : lock(std::move(lockFolder)), lowLatency(std::move(serialInfo)) {}

    void ConfigureLine() const;
    // A read that returned nothing: true when the port is gone.
    bool PortGone() const;

    int fd = -1;
    int wakeFd = -1; // eventfd that releases the reader from its poll() when the link asks it to stop
    bool blockingReads = false;
    SerialLockFile lock;
    LowLatencyMode lowLatency;
};

SerialPort::SerialPort(std::string lockPlace, LowLatencyMode::SerialInfoCalls serialInfo)
    : m_impl(std::make_unique<Impl>(std::move(lockPlace), std::move(serialInfo))) {}

SerialPort::~SerialPort() {
    Close();
}

std::string SerialPort::DefaultLockPlace() {
    return SerialLockFile::DefaultFolder();
}

std::string SerialPort::PortPath(const std::string& portName) {
    if (!portName.empty() && portName.front() == '/') {
        return portName;
    }
    return "/dev/" + portName;
}

std::string SerialPort::Open(const std::string& path) {
    Close();
    Impl& port = *m_impl;
    // The lock file comes first: terminal programs announce their use of a port only there, and opening a
    // port they hold would already disturb their line.
    if (port.lock.Acquire(path) == SerialLockFile::Result::Busy) {
        return "in use (lock file " + port.lock.Refusal() + ")";
    }
    // Non-blocking, so neither a missing carrier at open nor a full output queue can hang the UI thread.
    port.fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (port.fd < 0) {
        const int error = errno;
        port.lock.Release();
        return std::strerror(error);
    }
    // Exclusive: flock keeps out a second open by us and by every program that honours the lock (root
    // included); TIOCEXCL keeps out everyone else but root.
    if (::flock(port.fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(port.fd, TIOCEXCL) != 0) {
        const int error = errno;
        CloseFd(port.fd);
        port.lock.Release();
        return error == EWOULDBLOCK ? "in use by another program, which holds it locked"
                                    : std::strerror(error);
    }

    // Line settings and purge; a setting the port refuses is ignored (pseudo-terminals refuse some).
    // Linux has no counterpart of asking the driver for 2048-byte queues: the tty layer sizes its own.
    port.ConfigureLine();
    port.lowLatency.Enter(port.fd);
    ::tcflush(port.fd, TCIOFLUSH);

    port.wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (port.wakeFd < 0) {
        const int error = errno;
        Close();
        return std::strerror(error);
    }
    return {};
}

void SerialPort::Impl::ConfigureLine() const {
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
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
    ::tcsetattr(fd, TCSANOW, &tio);
}

void SerialPort::Close() {
    Impl& port = *m_impl;
    CloseFd(port.wakeFd);
    if (port.fd >= 0) {
        port.lowLatency.Leave(port.fd);
        ::ioctl(port.fd, TIOCNXCL); // the exclusive flag belongs to the tty, not to our descriptor
        CloseFd(port.fd);
    }
    port.blockingReads = false;
    port.lock.Release();
}

bool SerialPort::IsOpen() const {
    return m_impl->fd >= 0;
}

int SerialPort::Fd() const {
    return m_impl->fd;
}

bool SerialPort::HoldsLock() const {
    return m_impl->lock.Held();
}

unsigned SerialPort::Waiting() {
    int waiting = 0;
    if (m_impl->fd < 0 || ::ioctl(m_impl->fd, FIONREAD, &waiting) != 0 || waiting < 0) {
        return 0;
    }
    return static_cast<unsigned>(waiting);
}

long SerialPort::ReadNow(std::uint8_t* buffer, unsigned max) {
    Impl& port = *m_impl;
    if (port.fd < 0) {
        return -1;
    }
    if (port.blockingReads) {
        // A read would wait: ask first how many bytes wait, and read only those.
        int waiting = 0;
        if (::ioctl(port.fd, FIONREAD, &waiting) != 0) {
            return -1;
        }
        if (waiting <= 0) {
            return port.PortGone() ? -1 : 0;
        }
        max = std::min(max, static_cast<unsigned>(waiting));
    }
    for (;;) {
        const ssize_t got = ::read(port.fd, buffer, max);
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
        return -1;
    }
}

bool SerialPort::Impl::PortGone() const {
    // A hung-up port reads empty at once, like a VTIME that has passed; its poll tells them apart.
    pollfd pfd{fd, POLLIN, 0};
    return ::poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

int SerialPort::Write(const std::uint8_t* data, int count) {
    const int fd = m_impl->fd;
    if (fd < 0 || count < 0 || (count > 0 && data == nullptr)) {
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
        const ssize_t written = ::write(fd, data + done, total - done);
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
        pollfd pfd{fd, POLLOUT, 0};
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

SerialPort::Events SerialPort::WaitEvents(bool watchPort) {
    const Impl& port = *m_impl;
    pollfd fds[2] = {{port.wakeFd, POLLIN, 0}, {port.fd, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(fds, watchPort ? 2 : 1, -1);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {.woken = true};
        }
        Events events;
        events.woken = fds[0].revents != 0;
        if (watchPort) {
            events.readable = (fds[1].revents & POLLIN) != 0;
            events.gone = (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        }
        return events;
    }
}

void SerialPort::Wake() {
    const std::uint64_t one = 1;
    // The eventfd counter cannot overflow from one write, so this always wakes the reader.
    [[maybe_unused]] const ssize_t ignored = ::write(m_impl->wakeFd, &one, sizeof one);
}

void SerialPort::ClearWake() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t drained = ::read(m_impl->wakeFd, &count, sizeof count);
}

bool SerialPort::WaitReadable(std::chrono::steady_clock::time_point deadline, const StopSignal* stop,
                              bool watchPort) {
    const auto left = std::max(deadline - std::chrono::steady_clock::now(), std::chrono::nanoseconds::zero());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    const timespec timeout{static_cast<time_t>(seconds.count()),
                           static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
    pollfd fds[2] = {{watchPort ? m_impl->fd : -1, POLLIN, 0},
                     {stop != nullptr ? stop->Fd() : -1, POLLIN, 0}};
    const int ready = ::ppoll(fds, 2, &timeout, nullptr);
    return ready > 0 && fds[0].revents != 0;
}

bool SerialPort::SetBlockingReads(bool on) {
    Impl& port = *m_impl;
    if (port.fd < 0 || on == port.blockingReads) {
        return on == port.blockingReads;
    }
    termios tio{};
    if (::tcgetattr(port.fd, &tio) != 0) {
        return false;
    }
    const termios before = tio;
    // VMIN 0 with VTIME: a blocking read returns as soon as a byte is there, or empty after VTIME tenths.
    tio.c_cc[VMIN] = on ? 0 : 1;
    tio.c_cc[VTIME] = on ? kBlockingReadMs / 100 : 0;
    const int flags = ::fcntl(port.fd, F_GETFL);
    if (flags < 0 || ::tcsetattr(port.fd, TCSANOW, &tio) != 0) {
        return false;
    }
    if (::fcntl(port.fd, F_SETFL, on ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) != 0) {
        ::tcsetattr(port.fd, TCSANOW, &before);
        return false;
    }
    port.blockingReads = on;
    return true;
}

bool SerialPort::BlockingReads() const {
    return m_impl->blockingReads;
}

long SerialPort::ReadBlocking(std::uint8_t* buffer, unsigned max) {
    const Impl& port = *m_impl;
    if (port.fd < 0 || !port.blockingReads) {
        return -1;
    }
    const ssize_t got = ::read(port.fd, buffer, max);
    if (got > 0) {
        return static_cast<long>(got);
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
        return 0; // a signal: the caller looks whether it asks to stop
    }
    if (got == 0 && !port.PortGone()) {
        return 0; // VTIME has passed
    }
    return -1;
}

} // namespace fenro
