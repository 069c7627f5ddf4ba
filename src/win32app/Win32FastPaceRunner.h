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

// Runs a device operation at the fast pace for the Win32 window (FastPaceSteps): each wait of the
// operation driver goes to a waiting thread, which waits on the port as fenro-cli does (an answer in one
// overlapped read with the port's read time-out, other bytes with the port's wait), reads what comes into
// the ring and posts kWaitOver to the window when the wait is over. The window's thread steps the driver
// only once the waiting thread is done, so the port is read by one thread at a time; every message loop
// (the window's, a box's, a file dialog's) delivers the post, so nothing busy-waits and the window stays
// responsive between two bytes.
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

    bool Take() { return m_steps.Take(); }
    bool Active() const { return m_steps.Active(); }
    bool Busy() const { return m_steps.Busy(); }
    void Stop() { m_steps.Stop(); }
    void Abandon() { m_steps.Abandon(); }
    // The window's kWaitOver; one of a wait cancelled since is let be.
    void OnWaitOver(WPARAM number);

private:
    // The longest the waiting thread waits without looking whether its wait was cancelled.
    static constexpr std::chrono::milliseconds kLook{100};

    struct Request {
        OperationDriver::Wait wait;
        PaceClock::TimePoint due;
        WPARAM number = 0;
    };

    void Watch(bool on) override { static_cast<void>(on); } // the waiting thread watches while it waits
    void Await(const OperationDriver::Wait& wait, PaceClock::TimePoint due,
               PaceClock::Duration left) override;
    void Cancel() override;
    void Release() override {}

    void WaiterLoop();
    // On the waiting thread: until more than wait.beyond bytes are in the ring (wait.forByte), due has
    // passed, or the wait is cancelled.
    void WaitFor(const Request& request);

    ProgrammerSession& m_session;
    HWND m_window = nullptr;
    PortPaceClock m_clock; // the waiting thread's: the port's waits as fenro-cli's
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
