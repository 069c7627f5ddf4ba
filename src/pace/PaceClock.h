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
    // The wait for the answer to a request just sent: as WaitForByte, but it may end a little after the
    // deadline (the driver counts the ticks it missed), which lets a host block in one read for it.
    virtual bool WaitForAnswer(const ReceiveRing& ring, TimePoint deadline) {
        return WaitForByte(ring, deadline, 0);
    }
};

} // namespace fenro
