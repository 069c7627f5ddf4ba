#pragma once

#include "commands/PaceHost.h"
#include "win32app/Win32FastPaceRunner.h"
#include "win32app/WindowsApi.h"

#include <functional>

namespace fenro {

class CommandGate;
class ProgrammerSession;

// The Win32 side of the window's pace: timer 1 of the window at 10 ms, whose WM_TIMER the window passes to
// Tick, and the fast pace runner, whose kWaitOver the window passes to OnWaitOver.
class Win32Pace : private PaceHost::Toolkit {
public:
    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kWaitOver = Win32FastPaceRunner::kWaitOver;

    // slowDown: the fast pace goes on one checked request at a time.
    Win32Pace(ProgrammerSession& session, CommandGate& gate, std::function<bool()> fastChosen,
              std::function<void(bool wasBurning)> followed, std::function<void()> slowDown,
              std::function<void(bool on)> throttle);

    PaceHost& Host() { return m_host; }
    // The window exists: its timer starts.
    void Start(HWND window);
    // WM_TIMER with this id.
    void Tick() { m_host.Tick(); }
    // kWaitOver with its wParam.
    void OnWaitOver(WPARAM number) { m_fast.OnWaitOver(number); }
    void Close() { m_host.Close(); }

private:
    void RunTicks(bool on) override;
    bool TakeFast() override { return m_fast.Take(); }
    bool FastActive() const override { return m_fast.Active(); }
    bool FastBusy() const override { return m_fast.Busy(); }
    void StopFast() override { m_fast.Stop(); }
    void AbandonFast() override { m_fast.Abandon(); }
    void Throttle(bool on) override { m_throttle(on); }

    HWND m_window = nullptr;
    std::function<void(bool)> m_throttle;
    Win32FastPaceRunner m_fast; // holds the session's reader while it drives
    PaceHost m_host;
};

} // namespace fenro
