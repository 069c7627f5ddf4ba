#pragma once

#include "serial/ReceiveRing.h"

#include <algorithm>
#include <chrono>

namespace fenro {

// Time as the operation driver sees it; the program uses the steady clock, tests a clock they advance.
class PaceClock {
public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~PaceClock() = default;
    virtual TimePoint Now() = 0;
    virtual void SleepFor(Duration duration) = 0;
    // Until the ring holds more than `beyond` bytes or the deadline has passed; true when it does. A clock
    // that only moves when slept on looks in small steps; the steady clock blocks on the ring instead.
    virtual bool WaitForByte(const ReceiveRing& ring, TimePoint deadline, unsigned beyond = 0) {
        for (auto now = Now(); ring.Count() <= beyond && now < deadline; now = Now()) {
            SleepFor(std::min<Duration>(std::chrono::microseconds(100), deadline - now));
        }
        return ring.Count() > beyond;
    }
};

} // namespace fenro
