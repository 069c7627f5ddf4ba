/*
 * Lets an operation's steps wait for the board without blocking the window. Take starts a slice of
 * kSlice, and during that slice Await waits on the port directly on the window's thread. Once the
 * slice is spent, or when the wait is for time alone, Await gives a numbered Request to a waiting
 * thread, which is started the first time it is needed, and returns false. That thread waits, then
 * posts kWaitOver with the request's number, and OnWaitOver resumes the steps only if that number
 * is still the outstanding one. m_lock and m_changed guard the request, the waiting flag and the
 * quit flag that both threads share.
 */
#include "win32app/Win32FastPaceRunner.h"

#include "serial/ReceiveRing.h"
#include "serial/SerialLink.h"
#include "session/ProgrammerSession.h"

#include <algorithm>
#include <utility>

namespace fenro {

Win32FastPaceRunner::Win32FastPaceRunner(ProgrammerSession& session, std::function<void()> slowDown,
                                         std::function<void()> ended)
    : m_session(session), m_clock(session.Link(), nullptr),
      m_steps(session, *this, std::move(slowDown), std::move(ended)) {}

Win32FastPaceRunner::~Win32FastPaceRunner() {
    m_steps.Abandon();
    {
        // The quit flag is set under the lock, so the waiting thread sees it at its next check
        // before taking another request; join then waits for that thread to return.
        const std::lock_guard lock(m_lock);
        m_quit = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

bool Win32FastPaceRunner::Take() {
    // Each Take starts a new slice, so the window's thread may wait on the port itself for up to
    // kSlice from this point.
    m_sliceEnd = m_clock.Now() + kSlice;
    return m_steps.Take();
}

bool Win32FastPaceRunner::Await(const OperationDriver::Wait& wait, PaceClock::TimePoint due,
                                PaceClock::Duration /*left*/) {
    // Any earlier request is dropped, and a wait the thread is already in is ended, before this
    // wait is asked; the call blocks until the thread has left that wait.
    Cancel(); // one wait at a time
    if (wait.forByte) {
        // An answer mostly comes within a millisecond: waited for here, it needs no other thread.
        const auto until = std::min(due, m_sliceEnd);
        if (m_clock.Now() < until) {
            WaitOnPort(wait, until);
            // True means the wait ended here, so no kWaitOver will follow and the steps go on at
            // once.
            if (Came(wait) || m_clock.Now() >= due) {
                return true;
            }
        }
    }
    {
        const std::lock_guard lock(m_lock);
        // Numbers start at 1, so 0 in m_outstanding can mean that no wait is outstanding. A later
        // Await or Cancel replaces the number, and a post carrying an older number is then
        // ignored.
        m_request = Request{wait, due, ++m_asked};
        m_outstanding = m_request->number;
    }
    if (!m_thread.joinable()) {
        // The thread is created only the first time a wait is handed over, and it lives until the
        // destructor ends it.
        m_thread = std::thread(&Win32FastPaceRunner::WaiterLoop, this);
    }
    m_changed.notify_all();
    return false;
}

void Win32FastPaceRunner::Cancel() {
    std::unique_lock lock(m_lock);
    m_request.reset();
    m_outstanding = 0;
    if (m_waiting) {
        // The flag ends the thread's port loops and its timed wait early. The caller then blocks
        // until m_waiting falls, so the thread has stopped reading the port before this thread may
        // read it.
        m_cancel = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_waiting; });
    }
    // Cleared only after the thread has left its wait, so the flag cannot end the next wait.
    m_cancel = false;
}

void Win32FastPaceRunner::OnWaitOver(WPARAM number) {
    {
        const std::lock_guard lock(m_lock);
        if (number == 0 || number != m_outstanding || m_waiting || m_request) {
            return; // cancelled since, or another wait is under way
        }
        m_outstanding = 0;
    }
    // A wait that ended through the thread starts a new slice, so the steps it resumes may again
    // wait on the port themselves.
    m_sliceEnd = m_clock.Now() + kSlice;
    m_steps.WaitOver();
}

void Win32FastPaceRunner::WaiterLoop() {
    std::unique_lock lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return m_quit || m_request.has_value(); });
        if (m_quit) {
            return;
        }
        // The request is taken out, so a new one can be asked while this one is being waited for.
        const Request request = *std::exchange(m_request, std::nullopt);
        m_waiting = true;
        // The lock is dropped during the wait so that Await and Cancel can run; m_waiting tells
        // Cancel it must wait for this thread to finish.
        lock.unlock();
        WaitFor(request);
        lock.lock();
        m_waiting = false;
        const bool cancelled = m_cancel.load();
        m_changed.notify_all();
        // A cancelled wait posts nothing, and neither does a runner that has no window attached.
        if (!cancelled && m_window != nullptr) {
            PostMessageW(m_window, kWaitOver, request.number, 0);
        }
    }
}

bool Win32FastPaceRunner::Came(const OperationDriver::Wait& wait) const {
    // Met once the ring holds more than wait.beyond bytes; a wait that is not for bytes is never
    // counted as met here.
    return wait.forByte && m_session.Ring().Count() > wait.beyond;
}

void Win32FastPaceRunner::WaitOnPort(const OperationDriver::Wait& wait, PaceClock::TimePoint until) {
    const ReceiveRing& ring = m_session.Ring();
    // Loops because each port wait may end before `until` without the bytes having come; a cancel
    // or a hung-up link also ends the loop.
    while (!Came(wait) && !m_cancel.load() && !m_session.Link().HungUp() && m_clock.Now() < until) {
        if (wait.answer) {
            m_clock.WaitForAnswer(ring, until); // one read, ending a read time-out past `until` at most
        } else {
            m_clock.WaitForByte(ring, until, wait.beyond);
        }
    }
}

void Win32FastPaceRunner::WaitFor(const Request& request) {
    const OperationDriver::Wait& wait = request.wait;
    // The port's own waits, a piece at a time, so a cancel is seen soon.
    while (wait.forByte && !Came(wait) && !m_cancel.load() && !m_session.Link().HungUp()) {
        const auto now = m_clock.Now();
        if (now >= request.due) {
            break;
        }
        // Each piece ends at the due time or kLook from now, whichever comes first, so a cancel is
        // noticed within about kLook.
        WaitOnPort(wait, std::min<PaceClock::TimePoint>(request.due, now + kLook));
    }
    if (!Came(wait)) {
        // A wait for the time alone, or for bytes that a port that is gone will never bring.
        std::unique_lock lock(m_lock);
        // Sleeps until the due time unless a cancel comes; when the port is gone, this keeps the
        // wait's full length without spinning.
        m_changed.wait_until(lock, request.due, [this] { return m_cancel.load(); });
    }
}

} // namespace fenro
