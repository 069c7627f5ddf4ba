#pragma once

#include "commands/PaceHost.h"
#include "win32app/WindowsApi.h"

#include <functional>

namespace fenro {

class CommandGate;
class ProgrammerSession;

// The Win32 side of the window's pace: timer 1 of the window at 10 ms, whose WM_TIMER the window passes to
// Tick. Fast pace is not driven here yet: TakeFast declines, so every operation goes at the tick.
class Win32Pace : private PaceHost::Toolkit {
public:
    static constexpr UINT_PTR kTimerId = 1;

    Win32Pace(ProgrammerSession& session, CommandGate& gate, std::function<bool()> fastChosen,
              std::function<void(bool wasBurning)> followed);

    PaceHost& Host() { return m_host; }
    // The window exists: its timer starts.
    void Start(HWND window);
    // WM_TIMER with this id.
    void Tick() { m_host.Tick(); }
    void Close() { m_host.Close(); }

private:
    void RunTicks(bool on) override;
    // The fast pace needs the port's own wait on Windows (an overlapped read with the step's deadline),
    // which the serial link does not offer here yet.
    bool TakeFast() override { return false; }
    bool FastActive() const override { return false; }
    bool FastBusy() const override { return false; }
    void StopFast() override {}
    void AbandonFast() override {}
    void Throttle(bool on) override { static_cast<void>(on); }

    HWND m_window = nullptr;
    PaceHost m_host;
};

} // namespace fenro
