/*
 * Turns SIGINT, SIGTERM and SIGHUP into a stop request that waits can notice. The constructor
 * installs Handler and a non-blocking pipe whose write end sits in a static the handler can reach.
 * The handler records the first signal and writes a byte to wake any poll, and WaitReadable polls
 * a descriptor and the pipe together. SA_RESETHAND makes each handler one-shot, so a second signal
 * gets the default action.
 */
#include "platform/StopSignal.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace fenro {

namespace {
constexpr std::array kSignals{SIGINT, SIGTERM, SIGHUP};
} // namespace

std::atomic<int> StopSignal::s_signal{0};
std::atomic<int> StopSignal::s_writeFd{-1};

StopSignal::StopSignal() {
    std::array<int, 2> fds{};
    if (::pipe2(fds.data(), O_CLOEXEC | O_NONBLOCK) == 0) {
        m_readFd = fds[0];
        m_writeFd = fds[1];
    }
    s_signal.store(0);
    s_writeFd.store(m_writeFd);
    struct sigaction action {};
    action.sa_handler = &StopSignal::Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND; // no SA_RESTART: blocking calls return EINTR
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

StopSignal::~StopSignal() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
    // Cleared before the pipe is closed, so a late handler call finds -1 rather than a closed
    // descriptor.
    s_writeFd.store(-1);
    if (m_readFd >= 0) {
        ::close(m_readFd);
        ::close(m_writeFd);
    }
}

void StopSignal::Handler(int signal) {
    const int savedErrno = errno;
    int expected = 0;
    // Only the first signal is kept, because the exchange succeeds only while the value is still
    // 0.
    s_signal.compare_exchange_strong(expected, signal);
    if (const int fd = s_writeFd.load(); fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

bool StopSignal::WaitReadable(int fd, int timeoutMs) const {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (Requested()) {
            return false;
        }
        std::array<pollfd, 2> fds{{{fd, POLLIN, 0}, {m_readFd, POLLIN, 0}}};
        // A negative timeoutMs keeps -1, an unbounded poll. Otherwise the time left is recomputed
        // each round: timeoutMs 0 polls with 0 and returns false once poll reports nothing.
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            wait = left > 0 ? static_cast<int>(left) : 0;
        }
        // poll skips negative descriptors, so fd -1 waits for the stop (or the time) alone.
        const int ready = ::poll(fds.data(), fds.size(), wait);
        if (ready < 0 && errno != EINTR) {
            return false;
        }
        if (Requested()) {
            return false;
        }
        if (ready > 0 && fd >= 0 && fds[0].revents != 0) {
            return true;
        }
        if (ready == 0) {
            return false;
        }
    }
}

} // namespace fenro
