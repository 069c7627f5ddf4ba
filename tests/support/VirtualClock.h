#pragma once

#include "pace/PaceClock.h"
#include "serial/ReceiveRing.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace fenro::test {

// Time that moves only when the operation driver sleeps or waits; a fake board hooks itself in to send
// its bytes as time reaches them.
class VirtualClock : public PaceClock {
public:
    // A wait for a byte jumps straight to the board's next byte (fast enough for thousands of
    // operations); otherwise it looks in small steps, as PaceClock does for a clock it can only sleep on.
    bool jumpToNextByte = false;

    // Set by the board: called after every move, and the time of the board's next byte.
    std::function<void(TimePoint)> onAdvance;
    std::function<std::optional<TimePoint>()> nextEvent;

    TimePoint Now() override { return m_now; }
    void SleepFor(Duration duration) override { AdvanceTo(m_now + duration); }
    bool WaitForByte(const ReceiveRing& ring, TimePoint deadline, unsigned beyond = 0) override {
        if (!jumpToNextByte) {
            return PaceClock::WaitForByte(ring, deadline, beyond);
        }
        while (ring.Count() <= beyond && m_now < deadline) {
            const auto next = nextEvent ? nextEvent() : std::nullopt;
            AdvanceTo(next && *next < deadline ? std::max(*next, m_now) : deadline);
        }
        return ring.Count() > beyond;
    }

    Duration Elapsed() const { return m_now - TimePoint{}; }

private:
    void AdvanceTo(TimePoint to) {
        m_now = to;
        if (onAdvance) {
            onAdvance(m_now);
        }
    }

    TimePoint m_now{};
};

} // namespace fenro::test
