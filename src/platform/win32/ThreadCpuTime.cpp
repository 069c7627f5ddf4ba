/*
 * Returns a thread's combined kernel and user CPU time in nanoseconds, or -1 when the Windows
 * handle behind the std::thread is missing or its times cannot be read.
 */
#include "platform/ThreadCpuTime.h"

#include <windows.h>

#include <pthread.h>

namespace fenro {

std::int64_t ThreadCpuTimeNs(std::thread& thread) {
    const HANDLE handle = static_cast<HANDLE>(::pthread_gethandle(thread.native_handle()));
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (handle == nullptr || ::GetThreadTimes(handle, &created, &exited, &kernel, &user) == 0) {
        return -1;
    }
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    // For example, 3 kernel ticks and 7 user ticks give 1000 ns.
    return (ticks(kernel) + ticks(user)) * 100; // in units of 100 ns
}

} // namespace fenro
