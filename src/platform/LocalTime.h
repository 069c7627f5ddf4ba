#pragma once

#include <ctime>

namespace fenro {

// The local time of seconds, thread-safe (localtime_r, or localtime_s on Windows); false when it has none.
inline bool ToLocalTime(std::time_t seconds, std::tm& local) {
#ifdef _WIN32
    return ::localtime_s(&local, &seconds) == 0;
#else
    return ::localtime_r(&seconds, &local) != nullptr;
#endif
}

} // namespace fenro
