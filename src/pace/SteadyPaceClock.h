#pragma once

#include "pace/PaceClock.h"

#include <thread>

namespace fenro {

// The real time of the operation driver. Waiting for an answer blocks until the serial reader hands
// over a byte, so a long wait costs no processor time.
class SteadyPaceClock : public PaceClock {
public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void SleepFor(Duration duration) override { std::this_thread::sleep_for(duration); }
    bool WaitForByte(const ReceiveRing& ring, TimePoint deadline, unsigned beyond = 0) override {
        return ring.WaitForData(deadline, beyond);
    }
};

} // namespace fenro
