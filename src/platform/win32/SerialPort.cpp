#include "platform/SerialPort.h"

#include "platform/StopSignal.h"
#include "platform/win32/Win32Text.h"

#include <algorithm>
#include <utility>

namespace fenro {

namespace {

constexpr DWORD kQueueSize = 2048;
constexpr DWORD kPurgeBoth = PURGE_TXCLEAR | PURGE_RXCLEAR; // 0xC, no abort flags

// An OVERLAPPED record with an event of its own: a write, a wait and a read never end each other's waits.
struct Record {
    Record() { overlapped.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr); }
    ~Record() {
        if (overlapped.hEvent != nullptr) {
            ::CloseHandle(Event());
        }
    }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    // For WaitCommEvent: the event reset by hand.
    OVERLAPPED* Fresh() {
        const HANDLE event = Event();
        overlapped = OVERLAPPED{};
        overlapped.hEvent = event;
        ::ResetEvent(event);
        return &overlapped;
    }
    // For ReadFile and WriteFile, which reset the event themselves. The event handle goes with its low bit
    // set, so that no completion packet is queued for the port: under Wine every call saved here is a
    // round trip to its server, two of them a byte at the fast pace.
    OVERLAPPED* ForTransfer() {
        const HANDLE event = Event();
        overlapped = OVERLAPPED{};
        overlapped.hEvent = reinterpret_cast<HANDLE>(reinterpret_cast<ULONG_PTR>(event) | 1);
        return &overlapped;
    }
    HANDLE Event() const {
        return reinterpret_cast<HANDLE>(reinterpret_cast<ULONG_PTR>(overlapped.hEvent) & ~ULONG_PTR{1});
    }
    OVERLAPPED overlapped{};
};

std::string Reason(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "No such port";
    case ERROR_ACCESS_DENIED:
        return "in use by another program (access denied)";
    default:
        return "system error " + std::to_string(error);
    }
}

} // namespace

struct SerialPort::Impl {
    explicit Impl(std::string lockPrefix) : mutexPrefix(std::move(lockPrefix)) {
        wake = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    ~Impl() { ::CloseHandle(wake); }

    // Finishes a WaitCommEvent still pending on the wait record.
    void EndPendingWait() {
        if (waitPending) {
            DWORD ignored = 0;
            ::CancelIoEx(port, &waitRecord.overlapped);
            ::GetOverlappedResult(port, &waitRecord.overlapped, &ignored, TRUE);
            waitPending = false;
        }
    }
    // One ReadFile of count bytes on the read record, waited for to its end.
    long Read(std::uint8_t* buffer, DWORD count) {
        DWORD got = 0;
        if (!::ReadFile(port, buffer, count, &got, readRecord.ForTransfer())) {
            if (::GetLastError() != ERROR_IO_PENDING ||
                !::GetOverlappedResult(port, &readRecord.overlapped, &got, TRUE)) {
                return -1;
            }
        }
        return static_cast<long>(got);
    }
    // What the queue shows: bytes waiting (readable), the port gone, or neither.
    Events Look() const {
        const long waiting = InQueue();
        return {.readable = waiting > 0, .gone = waiting < 0};
    }
    // Bytes waiting in the driver's input queue; -1 when the port is gone.
    long InQueue() const {
        DWORD errors = 0;
        COMSTAT status{};
        if (!::ClearCommError(port, &errors, &status)) {
            return -1;
        }
        return static_cast<long>(status.cbInQue);
    }

    std::string mutexPrefix;
    HANDLE port = INVALID_HANDLE_VALUE;
    HANDLE mutex = nullptr;
    HANDLE wake = nullptr;
    Record writeRecord;
    Record waitRecord; // the reader's WaitCommEvent
    Record readRecord; // every ReadFile, made under the ring's lock or by the thread that holds the reader
    DWORD eventMask = 0;
    bool waitPending = false;
    bool blockingReads = false;
    COMMTIMEOUTS timeouts{}; // as set at open, to put back when blocking reads end
};

SerialPort::SerialPort(std::string lockPlace, LowLatencyMode::SerialInfoCalls /*serialInfo*/)
    : m_impl(std::make_unique<Impl>(std::move(lockPlace))) {}

SerialPort::~SerialPort() {
    Close();
}

std::string SerialPort::DefaultLockPlace() {
    return "Local\\Fenro-";
}

std::string SerialPort::PortPath(const std::string& portName) {
    return "\\\\.\\" + portName;
}

std::string SerialPort::Open(const std::string& path) {
    Close();
    Impl& port = *m_impl;
    // Our own lock first: Wine lets a second program open a port that one holds, Windows does not; a named
    // mutex per port keeps Fenro programs off each other's port on both.
    std::string name = path.substr(path.find_last_of('\\') + 1);
    const std::string mutexName = port.mutexPrefix + name;
    port.mutex = ::CreateMutexW(nullptr, TRUE, win32::Wide(mutexName).c_str());
    if (port.mutex != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(port.mutex);
        port.mutex = nullptr;
        return "in use (another Fenro program holds " + mutexName + ")";
    }
    port.port = ::CreateFileW(win32::Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (port.port == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        Close();
        return Reason(error);
    }
    // What the port refuses is used as it is.
    DCB line{};
    line.DCBlength = sizeof line;
    if (::GetCommState(port.port, &line)) {
        line.BaudRate = 115200;
        line.fBinary = TRUE;
        line.fParity = FALSE;
        line.ByteSize = 8;
        line.StopBits = TWOSTOPBITS;
        ::SetCommState(port.port, &line);
    }
    ::SetupComm(port.port, kQueueSize, kQueueSize);
    if (::GetCommTimeouts(port.port, &port.timeouts)) {
        port.timeouts.WriteTotalTimeoutMultiplier = 1;
        port.timeouts.WriteTotalTimeoutConstant = 50;
        ::SetCommTimeouts(port.port, &port.timeouts);
    }
    ::PurgeComm(port.port, kPurgeBoth);
    ::SetCommMask(port.port, EV_RXCHAR);
    ::ResetEvent(port.wake);
    return {};
}

void SerialPort::Close() {
    Impl& port = *m_impl;
    if (port.port != INVALID_HANDLE_VALUE) {
        port.EndPendingWait();
        ::CloseHandle(port.port);
        port.port = INVALID_HANDLE_VALUE;
    }
    if (port.mutex != nullptr) {
        ::ReleaseMutex(port.mutex);
        ::CloseHandle(port.mutex);
        port.mutex = nullptr;
    }
    port.blockingReads = false;
}

bool SerialPort::IsOpen() const {
    return m_impl->port != INVALID_HANDLE_VALUE;
}

bool SerialPort::HoldsLock() const {
    return m_impl->mutex != nullptr;
}

unsigned SerialPort::Waiting() {
    if (!IsOpen()) {
        return 0;
    }
    return static_cast<unsigned>(std::max(m_impl->InQueue(), 0L));
}

long SerialPort::ReadNow(std::uint8_t* buffer, unsigned max) {
    Impl& port = *m_impl;
    if (!IsOpen()) {
        return -1;
    }
    // Never more than waits, so the read ends at once whatever the read time-outs say.
    const long waiting = port.InQueue();
    if (waiting <= 0) {
        return waiting;
    }
    return port.Read(buffer, static_cast<DWORD>(std::min<long>(waiting, max)));
}

int SerialPort::Write(const std::uint8_t* data, int count) {
    Impl& port = *m_impl;
    if (!IsOpen() || count < 0 || (count > 0 && data == nullptr)) {
        return 1;
    }
    // The port's write time-out (1 ms a byte plus 50 ms) ends a write that cannot complete.
    DWORD written = 0;
    if (!::WriteFile(port.port, data, static_cast<DWORD>(count), &written, port.writeRecord.ForTransfer())) {
        if (::GetLastError() != ERROR_IO_PENDING ||
            !::GetOverlappedResult(port.port, &port.writeRecord.overlapped, &written, TRUE)) {
            return 1;
        }
    }
    return written == static_cast<DWORD>(count) ? 0 : 1;
}

SerialPort::Events SerialPort::WaitEvents(bool watchPort) {
    Impl& port = *m_impl;
    if (!watchPort) {
        ::WaitForSingleObject(port.wake, INFINITE);
        return {.woken = true};
    }
    if (!port.waitPending) {
        // Bytes that came since the last look raise no new event: look at the queue first.
        if (const Events now = port.Look(); now.readable || now.gone) {
            return now;
        }
        port.eventMask = 0;
        if (::WaitCommEvent(port.port, &port.eventMask, port.waitRecord.Fresh())) {
            return port.Look();
        }
        if (::GetLastError() != ERROR_IO_PENDING) {
            return port.Look();
        }
        port.waitPending = true;
    }
    const HANDLE handles[2] = {port.wake, port.waitRecord.Event()};
    const DWORD woke = ::WaitForMultipleObjects(2, handles, FALSE, INFINITE);
    if (woke != WAIT_OBJECT_0 + 1) {
        port.EndPendingWait();
        return {.woken = true};
    }
    port.waitPending = false;
    // A wait that ended without an event is no hang-up: Wine ends it so on a port without modem lines (a
    // pseudo-terminal) after a millisecond. The queue tells; with nothing there, a millisecond's rest
    // before the next wait keeps the reader from spinning on such a port.
    const Events now = port.Look();
    if (!now.readable && !now.gone && (port.eventMask & EV_RXCHAR) == 0 &&
        ::WaitForSingleObject(port.wake, 1) == WAIT_OBJECT_0) {
        return {.woken = true};
    }
    return now;
}

void SerialPort::Wake() {
    ::SetEvent(m_impl->wake);
}

void SerialPort::ClearWake() {
    ::ResetEvent(m_impl->wake);
}

bool SerialPort::WaitReadable(std::chrono::steady_clock::time_point deadline, const StopSignal* stop,
                              bool watchPort) {
    Impl& port = *m_impl;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const DWORD wait = static_cast<DWORD>(std::max<long long>(left.count(), 0));
    const HANDLE stopEvent = stop != nullptr ? static_cast<HANDLE>(stop->Event()) : nullptr;
    if (!watchPort || !IsOpen()) {
        if (stopEvent != nullptr) {
            ::WaitForSingleObject(stopEvent, wait);
        } else {
            ::Sleep(wait);
        }
        return false;
    }
    if (port.InQueue() != 0) {
        return port.InQueue() > 0;
    }
    // The reader is held, so the wait record is free for this thread's own wait.
    port.eventMask = 0;
    if (::WaitCommEvent(port.port, &port.eventMask, port.waitRecord.Fresh()) ||
        ::GetLastError() != ERROR_IO_PENDING) {
        return port.InQueue() > 0;
    }
    port.waitPending = true;
    HANDLE handles[2] = {port.waitRecord.Event(), stopEvent};
    const DWORD woke = ::WaitForMultipleObjects(stopEvent != nullptr ? 2 : 1, handles, FALSE, wait);
    if (woke == WAIT_OBJECT_0) {
        port.waitPending = false;
        return port.InQueue() > 0; // an event, or a wait that Wine ended early: the caller looks again
    }
    port.EndPendingWait();
    return port.InQueue() > 0 && (stop == nullptr || !stop->Requested());
}

bool SerialPort::SetBlockingReads(bool on) {
    Impl& port = *m_impl;
    if (!IsOpen() || on == port.blockingReads) {
        return on == port.blockingReads;
    }
    COMMTIMEOUTS timeouts = port.timeouts;
    if (on) {
        // A read of one byte returns as soon as it is there, or empty after kBlockingReadMs.
        timeouts.ReadIntervalTimeout = 0;
        timeouts.ReadTotalTimeoutMultiplier = 0;
        timeouts.ReadTotalTimeoutConstant = kBlockingReadMs;
    }
    if (!::SetCommTimeouts(port.port, &timeouts)) {
        return false;
    }
    port.blockingReads = on;
    return true;
}

bool SerialPort::BlockingReads() const {
    return m_impl->blockingReads;
}

long SerialPort::ReadBlocking(std::uint8_t* buffer, unsigned max) {
    Impl& port = *m_impl;
    if (!IsOpen() || !port.blockingReads) {
        return -1;
    }
    // What waits already, or one byte waited for: a read of more would wait for all of them.
    const long waiting = port.InQueue();
    if (waiting < 0) {
        return -1; // the port is gone
    }
    const long got = port.Read(buffer, static_cast<DWORD>(std::clamp<long>(waiting, 1, max)));
    if (got <= 0 && port.InQueue() < 0) {
        return -1;
    }
    return std::max(got, 0L);
}

} // namespace fenro
