#pragma once

#include "PaceClock.h"

#include <thread>

namespace fenro::cli {

// The real time of the operation driver.
class SteadyPaceClock : public PaceClock {
public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void SleepFor(Duration duration) override { std::this_thread::sleep_for(duration); }
};

} // namespace fenro::cli
