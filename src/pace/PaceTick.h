#pragma once

#include <chrono>
#include <cstdint>

namespace fenro {

class OperationEngine;

// One tick of the 10 ms pace that the engine counts its answer windows in: the next request, one look at
// the ring for its answer, or, while no operation runs, "Idle" in the status line. The window's timer runs
// one every period; the operation driver runs them at either pace.
class PaceTick {
public:
    static constexpr std::chrono::milliseconds kPeriod{10};

    explicit PaceTick(OperationEngine& engine) : m_engine(engine) {}

    // What a tick did, for a host that follows the operation (the window's editing after a burn).
    struct Done {
        bool wasRunning = false; // an operation ran when the tick began
        bool wasBurning = false; // it was a burn
        bool ended = false;      // it is over (its ending shown, or held by a driver)
    };
    Done Run();

    // Ticks run since this object was made.
    std::uint64_t Count() const { return m_count; }

private:
    OperationEngine& m_engine;
    std::uint64_t m_count = 0;
};

} // namespace fenro
