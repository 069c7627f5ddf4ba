#pragma once

#include "PaceClock.h"

#include "window/Outcome.h"

#include <chrono>
#include <cstdint>

namespace fenro {
class OperationEngine;
class ReceiveRing;
class StopSignal;
} // namespace fenro

namespace fenro::cli {

// Calls the engine's Tick() until the running device operation has ended. The engine counts its answer
// windows in ticks, so a tick that finds no answer must stand for 10 ms in either pace.
class OperationDriver {
public:
    enum class Pace {
        // The next request goes out as soon as the previous answer has been taken; while an answer is
        // awaited the ring is watched and a tick is counted for every 10 ms without one.
        Prompt,
        // The window's pace: exactly one tick every 10 ms.
        Window,
    };

    static constexpr std::chrono::milliseconds kTickPeriod{10};
    // How often the ring is looked at while an answer is awaited.
    static constexpr std::chrono::microseconds kPollInterval{100};

    OperationDriver(OperationEngine& engine, const ReceiveRing& ring, PaceClock& clock, Pace pace);

    // Ticks until the engine is idle and returns how the operation ended.
    Outcome Run();

    // Run also ends, within a tick, when this stop is requested; the operation is then left unfinished.
    void SetStop(const StopSignal* stop) { m_stop = stop; }
    bool Stopped() const;

    std::uint64_t Ticks() const { return m_ticks; }

private:
    void RunPrompt();
    void RunWindow();
    void Tick();

    OperationEngine& m_engine;
    const ReceiveRing& m_ring;
    PaceClock& m_clock;
    Pace m_pace;
    std::uint64_t m_ticks = 0;
    const StopSignal* m_stop = nullptr;
};

} // namespace fenro::cli
