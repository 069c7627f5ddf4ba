#pragma once

#include <atomic>

namespace fenro {

// The hand-off from SIGINT, SIGTERM and SIGHUP to the program's own close path: the handler only records
// the signal and writes one byte into a pipe. The window watches the pipe in its event loop; fenro-cli
// looks at it in each of its waits. The handlers are installed without SA_RESTART, so a blocking call
// returns with EINTR, and only for the first signal of each kind: a second Ctrl+C ends a program that is
// stuck at once. One object per process, while it lives; the handlers are removed with it.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // Readable from the first signal on (the byte is never taken out).
    int Fd() const { return m_readFd; }
    bool Requested() const { return s_signal.load() != 0; }
    // The signal that came first, or 0.
    int Signal() const { return s_signal.load(); }
    // 128 + the signal, as shells report a program ended by it: 130 for Ctrl+C, 143 for SIGTERM.
    int ExitStatus() const { return 128 + Signal(); }

    // Waits until fd (or nothing, with -1) has something to read, timeoutMs passes (-1: no limit) or a
    // stop is requested. True only when fd is readable (or at its end) and no stop was requested.
    bool WaitReadable(int fd, int timeoutMs) const;

private:
    static void Handler(int signal);

    // The one process-wide state a signal handler can reach.
    static std::atomic<int> s_signal;
    static std::atomic<int> s_writeFd;

    int m_readFd = -1;
    int m_writeFd = -1;
};

} // namespace fenro
