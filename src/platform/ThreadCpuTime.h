#pragma once

#include <cstdint>
#include <thread>

namespace fenro {

// Processor time a running thread has used, in nanoseconds; -1 when the system cannot tell.
std::int64_t ThreadCpuTimeNs(std::thread& thread);

} // namespace fenro
