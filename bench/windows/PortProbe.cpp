// What the Win32 serial calls cost under Wine, against the virtual board on a port opened overlapped as
// fenro-cli.exe opens it: AT28C64 read requests (0x39, address low, address high) answered one byte each.
// Usage: fenro-port-probe COMx N WAY...
//   calls      ClearCommError, GetCommTimeouts, SetCommTimeouts, ResetEvent alone, N times each, and
//              whether a read with MAXDWORD / 0 / 0 read time-outs ends when nothing waits
//   reset      whether a ReadFile that has to wait resets its event itself
//   parts      N exchanges, each call timed on its own: WriteFile, the answer's wait (ClearCommError),
//              ReadFile of it; events reset by hand, completion packets queued (as before)
//   leanparts  the same with the event handles tagged (no completion packet) and not reset by hand
//   second     N exchanges on a second handle to the port opened without FILE_FLAG_OVERLAPPED (Windows
//              refuses it, the port being held exclusively; Wine lets it open)
// Run it under `WINEDEBUG=+server` to see each call's round trips to the Wine server.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

HANDLE port = INVALID_HANDLE_VALUE;
OVERLAPPED writeRecord{};
OVERLAPPED readRecord{};
bool lean = false;

HANDLE Untagged(HANDLE event) {
    return reinterpret_cast<HANDLE>(reinterpret_cast<ULONG_PTR>(event) & ~ULONG_PTR{1});
}

void SetReadTimeouts(DWORD interval, DWORD multiplier, DWORD constant) {
    COMMTIMEOUTS timeouts{};
    GetCommTimeouts(port, &timeouts);
    timeouts.ReadIntervalTimeout = interval;
    timeouts.ReadTotalTimeoutMultiplier = multiplier;
    timeouts.ReadTotalTimeoutConstant = constant;
    timeouts.WriteTotalTimeoutMultiplier = 1;
    timeouts.WriteTotalTimeoutConstant = 50;
    SetCommTimeouts(port, &timeouts);
}

bool Write(const unsigned char* data, DWORD n) {
    DWORD written = 0;
    if (!lean) {
        ResetEvent(writeRecord.hEvent);
    }
    if (!WriteFile(port, data, n, &written, &writeRecord)) {
        if (GetLastError() != ERROR_IO_PENDING || !GetOverlappedResult(port, &writeRecord, &written, TRUE)) {
            return false;
        }
    }
    return written == n;
}

// Bytes read; -1 on failure; -2 when the read was still pending after 2 s (then cancelled).
long Read(unsigned char* buffer, DWORD n) {
    DWORD got = 0;
    if (!lean) {
        ResetEvent(readRecord.hEvent);
    }
    if (!ReadFile(port, buffer, n, &got, &readRecord)) {
        if (GetLastError() != ERROR_IO_PENDING) {
            return -1;
        }
        if (WaitForSingleObject(Untagged(readRecord.hEvent), 2000) != WAIT_OBJECT_0) {
            CancelIoEx(port, &readRecord);
            GetOverlappedResult(port, &readRecord, &got, TRUE);
            return -2;
        }
        if (!GetOverlappedResult(port, &readRecord, &got, TRUE)) {
            return -1;
        }
    }
    return static_cast<long>(got);
}

long InQueue() {
    DWORD errors = 0;
    COMSTAT status{};
    return ClearCommError(port, &errors, &status) ? static_cast<long>(status.cbInQue) : -1;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Request(long address, unsigned char (&request)[3]) {
    request[0] = 0x39;
    request[1] = static_cast<unsigned char>(address & 0xFF);
    request[2] = static_cast<unsigned char>((address >> 8) & 0x1F);
}

template <typename Call> void TimeEach(const char* name, long n, Call call) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < n; ++i) {
        call();
    }
    std::printf("%-16s %8.1f us\n", name, Seconds(start) * 1e6 / n);
}

void Calls(long n) {
    COMMTIMEOUTS timeouts{};
    GetCommTimeouts(port, &timeouts);
    TimeEach("ClearCommError", n, [] { InQueue(); });
    TimeEach("GetCommTimeouts", n, [&] { GetCommTimeouts(port, &timeouts); });
    TimeEach("SetCommTimeouts", n, [&] { SetCommTimeouts(port, &timeouts); });
    TimeEach("ResetEvent", n, [] { ResetEvent(readRecord.hEvent); });
    SetReadTimeouts(MAXDWORD, 0, 0);
    unsigned char buffer[256];
    std::printf("ReadFile with MAXDWORD/0/0 and nothing waiting gives %ld (-2: still pending after 2 s)\n",
                Read(buffer, sizeof buffer));
}

void Reset() {
    SetReadTimeouts(0, 0, 100);
    unsigned char buffer[1];
    DWORD got = 0;
    SetEvent(readRecord.hEvent);
    const bool pending = !ReadFile(port, buffer, 1, &got, &readRecord) && GetLastError() == ERROR_IO_PENDING;
    const bool early = WaitForSingleObject(readRecord.hEvent, 0) == WAIT_OBJECT_0;
    GetOverlappedResult(port, &readRecord, &got, TRUE);
    std::printf("ReadFile pending %d; its event still signalled %d; got %lu after the time-out\n", pending,
                early, got);
}

bool Parts(const std::string& way, long n) {
    if (way == "leanparts" && !lean) {
        lean = true;
        for (OVERLAPPED* record : {&writeRecord, &readRecord}) {
            record->hEvent = reinterpret_cast<HANDLE>(reinterpret_cast<ULONG_PTR>(record->hEvent) | 1);
        }
    }
    SetReadTimeouts(0, 0, 100);
    double write = 0, wait = 0, read = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long address = 0; address < n; ++address) {
        unsigned char request[3];
        Request(address, request);
        auto at = std::chrono::steady_clock::now();
        const bool written = Write(request, sizeof request);
        write += Seconds(at);
        at = std::chrono::steady_clock::now();
        while (written && InQueue() == 0) {
            SwitchToThread();
        }
        wait += Seconds(at);
        at = std::chrono::steady_clock::now();
        unsigned char answer[1];
        if (!written || Read(answer, 1) != 1) {
            std::printf("%s: no answer at %04lX\n", way.c_str(), address);
            return false;
        }
        read += Seconds(at);
    }
    std::printf("%-9s %ld exchanges %.3f s: WriteFile %.1f us, the answer's wait %.1f us, ReadFile %.1f us\n",
                way.c_str(), n, Seconds(start), write * 1e6 / n, wait * 1e6 / n, read * 1e6 / n);
    return true;
}

bool Second(const std::string& path, long n) {
    const HANDLE plain =
        CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (plain == INVALID_HANDLE_VALUE) {
        std::printf("second: refused (error %lu)\n", GetLastError());
        return true;
    }
    SetReadTimeouts(0, 0, 100);
    const auto start = std::chrono::steady_clock::now();
    for (long address = 0; address < n; ++address) {
        unsigned char request[3];
        Request(address, request);
        DWORD done = 0;
        unsigned char answer = 0;
        if (!WriteFile(plain, request, 3, &done, nullptr) || !ReadFile(plain, &answer, 1, &done, nullptr) ||
            done != 1) {
            std::printf("second: no answer at %04lX\n", address);
            CloseHandle(plain);
            return false;
        }
    }
    CloseHandle(plain);
    std::printf("second    %ld exchanges %.3f s (%.1f us each)\n", n, Seconds(start),
                Seconds(start) * 1e6 / n);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s COMx N WAY...\n", argv[0]);
        return 64;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::string path = std::string("\\\\.\\") + argv[1];
    port = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OVERLAPPED, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return 1;
    }
    DCB line{};
    line.DCBlength = sizeof line;
    GetCommState(port, &line);
    line.BaudRate = 115200;
    line.fBinary = TRUE;
    line.fParity = FALSE;
    line.ByteSize = 8;
    line.StopBits = TWOSTOPBITS;
    SetCommState(port, &line);
    SetupComm(port, 2048, 2048);
    PurgeComm(port, PURGE_TXCLEAR | PURGE_RXCLEAR);
    SetCommMask(port, EV_RXCHAR);
    writeRecord.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    readRecord.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const long n = std::max(1L, std::strtol(argv[2], nullptr, 10));

    int status = 0;
    for (int arg = 3; arg < argc; ++arg) {
        const std::string way = argv[arg];
        if (way == "calls") {
            Calls(n);
        } else if (way == "reset") {
            Reset();
        } else if (way == "parts" || way == "leanparts") {
            status |= Parts(way, n) ? 0 : 2;
        } else if (way == "second") {
            status |= Second(path, n) ? 0 : 2;
        } else {
            std::fprintf(stderr, "unknown way %s\n", way.c_str());
            status = 64;
        }
    }
    CloseHandle(port);
    return status;
}
