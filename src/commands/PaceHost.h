#pragma once

#include "pace/PaceTick.h"

#include <functional>

namespace fenro {

class CommandGate;
class ProgrammerSession;

// Chooses, for the window alone, how a device operation goes: at the window's 10 ms tick, or at the
// board's own pace when Tools > "Fast pace" is on. The window's toolkit gives the timer and the runner
// that waits on the port; the choice and what follows each step are made here, once for every window.
class PaceHost {
public:
    static constexpr int kTickMs = static_cast<int>(PaceTick::kPeriod.count());

    // The window's timer and its fast pace runner.
    class Toolkit {
    public:
        virtual ~Toolkit() = default;
        virtual void RunTicks(bool on) = 0;
        // The runner takes over the operation the session has just started; false when none runs.
        virtual bool TakeFast() = 0;
        // An operation is being driven at the fast pace (also while its ending's box is open).
        virtual bool FastActive() const = 0;
        // A step or an ending is the runner's: the tick must not touch the engine.
        virtual bool FastBusy() const = 0;
        virtual void StopFast() = 0;
        virtual void AbandonFast() = 0;
        // The status line and progress bar paint less often while the fast pace drives.
        virtual void Throttle(bool on) = 0;
    };

    // fastChosen: Tools > "Fast pace" is on. followed(wasBurning): after a step of the operation, the
    // editing follows its state.
    PaceHost(ProgrammerSession& session, CommandGate& gate, Toolkit& toolkit,
             std::function<bool()> fastChosen, std::function<void(bool wasBurning)> followed);

    // The 10 ms tick.
    void Tick();
    // A device command has started its operation: with Fast pace on, it goes at the board's own pace.
    void Started();
    // The fast pace's operation is over: the tick comes back.
    void FastEnded();
    // Device > "Stop".
    void Stop();
    // The window closes: nothing more is sent.
    void Close();

    // The engine is running or the fast pace is still driving.
    bool Busy() const;
    bool FastActive() const { return m_toolkit.FastActive(); }
    // Inside a tick: a modal box opened now must keep the engine ticking underneath.
    bool InTick() const { return m_tickDepth > 0; }

private:
    ProgrammerSession& m_session;
    CommandGate& m_gate;
    Toolkit& m_toolkit;
    std::function<bool()> m_fastChosen;
    std::function<void(bool)> m_followed;
    PaceTick m_tick;
    bool m_fastBurning = false; // the operation the fast pace drives is a burn
    int m_tickDepth = 0;
};

} // namespace fenro
