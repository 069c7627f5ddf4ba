#include "OperationDriver.h"

#include "programmer/OperationEngine.h"
#include "serial/ReceiveRing.h"
#include "window/StopSignal.h"

#include <algorithm>

namespace fenro::cli {

OperationDriver::OperationDriver(OperationEngine& engine, const ReceiveRing& ring, PaceClock& clock,
                                 Pace pace)
    : m_engine(engine), m_ring(ring), m_clock(clock), m_pace(pace) {}

Outcome OperationDriver::Run() {
    if (m_pace == Pace::Window) {
        RunWindow();
    } else {
        RunPrompt();
    }
    return m_engine.LastOutcome();
}

bool OperationDriver::Stopped() const {
    return m_stop != nullptr && m_stop->Requested();
}

void OperationDriver::Tick() {
    m_engine.Tick();
    ++m_ticks;
}

void OperationDriver::RunWindow() {
    auto next = m_clock.Now();
    while (m_engine.IsRunning() && !Stopped()) {
        Tick();
        next += kTickPeriod;
        const auto now = m_clock.Now();
        if (next > now) {
            m_clock.SleepFor(next - now);
        } else {
            next = now; // fallen behind: go on at the pace instead of catching up in a burst
        }
    }
}

void OperationDriver::RunPrompt() {
    // When the tick that the engine's answer window last counted (or the request went out).
    auto counted = m_clock.Now();
    while (m_engine.IsRunning() && !Stopped()) {
        if (m_engine.Context().sendNext || m_ring.Count() != 0) {
            // Send the next request, or take the answer that is there.
            Tick();
            counted = m_clock.Now();
            continue;
        }
        const auto deadline = counted + kTickPeriod;
        auto now = m_clock.Now();
        while (m_ring.Count() == 0 && now < deadline) {
            m_clock.SleepFor(std::min<PaceClock::Duration>(kPollInterval, deadline - now));
            now = m_clock.Now();
        }
        const bool answered = m_ring.Count() != 0;
        // Without an answer this tick counts one 10 ms step of the answer window.
        Tick();
        counted = answered ? m_clock.Now() : deadline;
    }
}

} // namespace fenro::cli
