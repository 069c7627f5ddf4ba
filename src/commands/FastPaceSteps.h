#pragma once

#include "pace/OperationDriver.h"
#include "pace/PaceChoice.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace fenro {

class ProgrammerSession;

// Runs a device operation at the fast pace in a window's event loop, the same for every window: the
// reader thread is held for the operation and the driver is stepped as far as it can go; then the window's
// toolkit waits for what the steps wait for (bytes at the port, or the deadline) and calls WaitOver. So a
// byte costs one request, one wake-up and one read, and the window stays responsive between them. A box
// of the driver's runs the window's event loop inside a step: nothing steps the driver again meanwhile,
// and a window that closes under the box lets the operation go once the step returns.
class FastPaceSteps {
public:
    // The status line when the driver goes on one checked request at a time (slowDown).
    static constexpr const char* kSlowPace = "Slow pace: the board sends stray bytes";
    // How late a silent board's missed ticks may be counted (the time-out comes at most this late).
    static constexpr std::chrono::milliseconds kAnswerLate{90};

    // The toolkit's side: the wait on the port and a timer.
    class Waiter {
    public:
        virtual ~Waiter() = default;
        // Whether the port is watched (PortReady). On from the operation's start: the port is the
        // toolkit's to watch until Release; off once it is gone or the operation is let go.
        virtual void Watch(bool on) = 0;
        // Call WaitOver by `due` (left from now) at the latest, sooner once the ring holds more than
        // wait.beyond bytes (wait.forByte). Replaces the wait under way. A toolkit that may wait a moment
        // in the step itself returns true when the wait is over already: then it does not call WaitOver.
        virtual bool Await(const OperationDriver::Wait& wait, PaceClock::TimePoint due,
                           PaceClock::Duration left) = 0;
        // No wait is under way once this returns, and none of an earlier one calls WaitOver any more.
        virtual void Cancel() = 0;
        // The operation is over: the port is no longer watched.
        virtual void Release() = 0;
    };

    // slowDown: the driver goes on one checked request at a time. ended: the operation is over.
    FastPaceSteps(ProgrammerSession& session, Waiter& waiter, std::function<void()> slowDown,
                  std::function<void()> ended);
    ~FastPaceSteps();
    FastPaceSteps(const FastPaceSteps&) = delete;
    FastPaceSteps& operator=(const FastPaceSteps&) = delete;

    // Takes over the operation the session has just started; false when none runs or the port is closed.
    bool Take();
    // An operation is being driven (also while its ending waits for proof or its box is open).
    bool Active() const { return m_driver != nullptr; }
    // The engine must not be ticked by the window's timer: a step or an ending is the driver's.
    bool Busy() const;
    // Device > Stop: steps not proven are taken back and the engine says where it stopped.
    void Stop();
    // The window closes: nothing more is sent, nothing is shown.
    void Abandon();

    // From the toolkit: the wait given to Await is over (the port has bytes or the time has come).
    void WaitOver();
    // From the toolkit: the port has bytes to read. They are read also while a box of the driver's runs
    // its event loop (they wait in the ring, and the next request throws them away), so a readable port
    // never spins that loop.
    void PortReady();

private:
    // Steps the driver as far as it can go, then waits for the port or the deadline of what it awaits.
    void Arm();
    void ReceiveNow();
    // Resumes the driver; false when the operation was abandoned in it.
    bool Step();
    void Finish();

    ProgrammerSession& m_session;
    Waiter& m_waiter;
    std::function<void()> m_slowDown;
    std::function<void()> m_ended;
    std::optional<PaceChoice> m_pace; // its clock only tells the time: the toolkit does the waiting
    std::unique_ptr<OperationDriver> m_driver;
    std::optional<PaceClock::TimePoint> m_due; // of the wait under way
    bool m_stepping = false;                   // inside the driver: a box's event loop must not step it again
    bool m_abandon = false;                    // abandoned from inside a box: done once the driver returns
};

} // namespace fenro
