#pragma once

#include <atomic>

namespace fenro {

// The hand-off from SIGINT, SIGTERM and SIGHUP to the program's own close path: the handler only records
// the signal and writes one byte into a pipe. On Windows the console's Ctrl+C, Ctrl+Break and close
// (SetConsoleCtrlHandler) stand for SIGINT, SIGINT and SIGHUP, and an event takes the pipe's place. The
// window watches the pipe in its event loop; fenro-cli looks at it in each of its waits. The handlers are
// installed without SA_RESTART, so a blocking call returns with EINTR, and only for the first signal of each
// kind: a second Ctrl+C ends a program that is stuck at once. One object per process, while it lives; the
// handlers are removed with it.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

#ifdef _WIN32
    // Set from the first signal on (a manual-reset event's HANDLE).
    void* Event() const {
        return m_event;
    }
#else
    // Readable from the first signal on (the byte is never taken out).
    int Fd() const {
        return m_readFd;
    }
#endif
    bool Requested() const {
        return s_signal.load() != 0;
    }
    // The signal that came first, or 0.
    int Signal() const {
        return s_signal.load();
    }
    // 128 + the signal, as shells report a program ended by it: 130 for Ctrl+C, 143 for SIGTERM.
    int ExitStatus() const {
        return 128 + Signal();
    }

    // Waits until fd (or nothing, with -1) has something to read, timeoutMs passes (-1: no limit) or a
    // stop is requested. True only when fd is readable (or at its end) and no stop was requested.
    bool WaitReadable(int fd, int timeoutMs) const;

    // SIGHUP's number, which Windows does not define: a closed console ends the program with 129.
    static constexpr int kHangUp = 1;

private:
    // The one process-wide state a signal handler can reach.
    static std::atomic<int> s_signal;
#ifdef _WIN32
    static int __stdcall Handler(unsigned long event);
    static std::atomic<void*> s_event;
    void* m_event = nullptr;
#else
    static void Handler(int signal);
    static std::atomic<int> s_writeFd;
    int m_readFd = -1;
    int m_writeFd = -1;
#endif
};

} // namespace fenro
