#pragma once

#include <chrono>

namespace fenro::cli {

// Time as the operation driver sees it; the program uses the steady clock, tests a clock they advance.
class PaceClock {
public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~PaceClock() = default;
    virtual TimePoint Now() = 0;
    virtual void SleepFor(Duration duration) = 0;
};

} // namespace fenro::cli
