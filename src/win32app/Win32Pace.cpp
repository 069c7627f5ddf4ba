/*
 * Lends PaceHost the window's timer and the fast pace runner through the Toolkit overrides, so the
 * host drives ticks and fast work without knowing Win32.
 */
#include "win32app/Win32Pace.h"

#include <utility>

namespace fenro {

Win32Pace::Win32Pace(ProgrammerSession& session, CommandGate& gate, std::function<bool()> fastChosen,
                     std::function<void(bool wasBurning)> followed, std::function<void()> slowDown,
                     std::function<void(bool on)> throttle)
    : m_throttle(std::move(throttle)), m_fast(session, std::move(slowDown), [this] { m_host.FastEnded(); }),
      m_host(session, gate, *this, std::move(fastChosen), std::move(followed)) {}

void Win32Pace::Start(HWND window) {
    m_window = window;
    m_fast.Attach(window);
    // Ticks can run only from here on: RunTicks before Start finds no window and does nothing.
    RunTicks(true);
}

void Win32Pace::RunTicks(bool on) {
    if (m_window == nullptr) {
        return;
    }
    if (on) {
        // SetTimer with an id already running restarts that timer, so turning ticks on twice
        // leaves one timer.
        SetTimer(m_window, kTimerId, PaceHost::kTickMs, nullptr); // no callback: each expiry is a WM_TIMER
    } else {
        KillTimer(m_window, kTimerId);
    }
}

} // namespace fenro
