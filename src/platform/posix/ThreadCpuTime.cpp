/*
 * Gives the CPU time the thread has used so far, read from its POSIX per-thread clock in
 * nanoseconds, or -1 on failure.
 */
#include "platform/ThreadCpuTime.h"

#include <ctime>
#include <pthread.h>

namespace fenro {

std::int64_t ThreadCpuTimeNs(std::thread& thread) {
    clockid_t clock{};
    timespec spent{};
    if (::pthread_getcpuclockid(thread.native_handle(), &clock) != 0 || ::clock_gettime(clock, &spent) != 0) {
        return -1;
    }
    return static_cast<std::int64_t>(spent.tv_sec) * 1000000000LL + spent.tv_nsec;
}

} // namespace fenro
