#include "platform/StopSignal.h"

#include <windows.h>

#include <csignal>
#include <io.h>

namespace fenro {

std::atomic<int> StopSignal::s_signal{0};
std::atomic<void*> StopSignal::s_event{nullptr};

StopSignal::StopSignal() {
    m_event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    s_signal.store(0);
    s_event.store(m_event);
    ::SetConsoleCtrlHandler(reinterpret_cast<PHANDLER_ROUTINE>(&StopSignal::Handler), TRUE);
}

StopSignal::~StopSignal() {
    ::SetConsoleCtrlHandler(reinterpret_cast<PHANDLER_ROUTINE>(&StopSignal::Handler), FALSE);
    s_event.store(nullptr);
    if (m_event != nullptr) {
        ::CloseHandle(m_event);
    }
}

// Runs on a thread of its own that the system starts for the event.
int __stdcall StopSignal::Handler(unsigned long event) {
    int signal = 0;
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        signal = SIGINT;
        break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        signal = kHangUp;
        break;
    default:
        return FALSE;
    }
    int expected = 0;
    if (!s_signal.compare_exchange_strong(expected, signal)) {
        return FALSE; // a second Ctrl+C ends a program that is stuck at once, as on Linux
    }
    if (void* stopped = s_event.load(); stopped != nullptr) {
        ::SetEvent(stopped);
    }
    if (signal == kHangUp) {
        // The console goes once this returns: give the program its moment to close the port and the log.
        ::Sleep(2000);
    }
    return TRUE;
}

bool StopSignal::WaitReadable(int fd, int timeoutMs) const {
    if (Requested()) {
        return false;
    }
    const DWORD wait = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
    if (fd < 0) {
        ::WaitForSingleObject(m_event, wait);
        return false;
    }
    const HANDLE input = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    DWORD mode = 0;
    if (input == INVALID_HANDLE_VALUE || ::GetConsoleMode(input, &mode) == 0) {
        return true; // a file or a pipe: its read ends by itself
    }
    // A console's handle is signalled when it holds input events, a key press among them.
    const HANDLE handles[2] = {m_event, input};
    const DWORD woke = ::WaitForMultipleObjects(2, handles, FALSE, wait);
    return woke == WAIT_OBJECT_0 + 1 && !Requested();
}

} // namespace fenro
