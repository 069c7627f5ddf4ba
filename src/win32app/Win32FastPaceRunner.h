#pragma once

#include "commands/FastPaceSteps.h"
#include "pace/PortPaceClock.h"
#include "win32app/WindowsApi.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace fenro {

class ProgrammerSession;

// Runs a device operation at the fast pace for the Win32 window (FastPaceSteps). For a while after the
// message loop handed it the steps (kSlice), the window's thread waits for the board's bytes itself, as
// fenro-cli does (an answer in one overlapped read with the port's read time-out, other bytes with the
// port's wait): a byte then costs no hand-over between threads. Past that, and for a wait for the time
// alone, the wait goes to a waiting thread, which reads what comes into the ring and posts kWaitOver to
// the window when the wait is over; so the window's messages get their turn at least every kSlice (and a
// read time-out, when the board is silent). The port is read by one thread at a time; every message loop
// (the window's, a box's, a file dialog's) delivers the post, so nothing busy-waits.
class Win32FastPaceRunner : private FastPaceSteps::Waiter {
public:
    // Posted to the window when a wait is over; wParam: the wait's number.
    static constexpr UINT kWaitOver = WM_APP + 1;

    // slowDown: the driver goes on one checked request at a time. ended: the operation is over.
    Win32FastPaceRunner(ProgrammerSession& session, std::function<void()> slowDown,
                        std::function<void()> ended);
    ~Win32FastPaceRunner() override;
    Win32FastPaceRunner(const Win32FastPaceRunner&) = delete;
    Win32FastPaceRunner& operator=(const Win32FastPaceRunner&) = delete;

    // The window that takes kWaitOver.
    void Attach(HWND window) { m_window = window; }

    bool Take();
    bool Active() const { return m_steps.Active(); }
    bool Busy() const { return m_steps.Busy(); }
    void Stop() { m_steps.Stop(); }
    void Abandon() { m_steps.Abandon(); }
    // The window's kWaitOver; one of a wait cancelled since is let be.
    void OnWaitOver(WPARAM number);

private:
    // The longest the waiting thread waits without looking whether its wait was cancelled.
    static constexpr std::chrono::milliseconds kLook{100};
    // How long the window's thread steps and waits on the port before its messages get their turn.
    static constexpr std::chrono::milliseconds kSlice{20};

    struct Request {
        OperationDriver::Wait wait;
        PaceClock::TimePoint due;
        WPARAM number = 0;
    };

    void Watch(bool on) override { static_cast<void>(on); } // the waiting thread watches while it waits
    bool Await(const OperationDriver::Wait& wait, PaceClock::TimePoint due,
               PaceClock::Duration left) override;
    void Cancel() override;
    void Release() override {}

    void WaiterLoop();
    // On the waiting thread: until more than wait.beyond bytes are in the ring (wait.forByte), due has
    // passed, or the wait is cancelled.
    void WaitFor(const Request& request);
    // Waits on the port until the bytes have come or `until` has passed; false when the port is gone.
    void WaitOnPort(const OperationDriver::Wait& wait, PaceClock::TimePoint until);
    bool Came(const OperationDriver::Wait& wait) const;

    ProgrammerSession& m_session;
    HWND m_window = nullptr;
    PortPaceClock m_clock;             // the port's waits as fenro-cli's, on whichever thread waits
    PaceClock::TimePoint m_sliceEnd{}; // the window's thread waits itself until then
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::optional<Request> m_request; // asked and not yet taken up by the waiting thread
    bool m_waiting = false;           // the waiting thread is in a wait
    std::atomic<bool> m_cancel{false};
    bool m_quit = false;
    WPARAM m_asked = 0;       // the number of the last wait asked
    WPARAM m_outstanding = 0; // the wait whose kWaitOver is awaited; 0 when none
    std::thread m_thread;
    FastPaceSteps m_steps; // last: it lets the operation go while the waiting thread still exists
};

} // namespace fenro
