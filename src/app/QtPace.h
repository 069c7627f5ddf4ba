#pragma once

#include "app/FastPaceRunner.h"
#include "commands/PaceHost.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace fenro {

class CommandGate;
class ProgrammerSession;

// The Qt side of the window's pace: the 10 ms timer and the fast pace runner, under the pace host's choice.
class QtPace : public QObject, private PaceHost::Toolkit {
    Q_OBJECT

public:
    // slowDown: the fast pace goes on one checked request at a time. throttle: the status line and progress
    // bar paint less often.
    QtPace(ProgrammerSession& session, CommandGate& gate, std::function<bool()> fastChosen,
           std::function<void(bool wasBurning)> followed, std::function<void()> slowDown,
           std::function<void(bool)> throttle, QObject* parent = nullptr);

    PaceHost& Host() { return m_host; }
    const QTimer& Timer() const { return m_timer; }
    void Start() { m_timer.start(); }
    void Close();
    // A modal dialog opened from inside a tick keeps the engine ticking underneath, as a message box does.
    void KeepTicking(const std::function<void()>& modal);

private:
    void RunTicks(bool on) override;
    bool TakeFast() override { return m_fast.Take(); }
    bool FastActive() const override { return m_fast.Active(); }
    bool FastBusy() const override { return m_fast.Busy(); }
    void StopFast() override { m_fast.Stop(); }
    void AbandonFast() override { m_fast.Abandon(); }
    void Throttle(bool on) override { m_throttle(on); }

    std::function<void(bool)> m_throttle;
    QTimer m_timer;
    // Qt does not deliver a timer's tick while that same timer's handler runs a nested event loop, so a
    // message box shown from inside a tick gets this stand-in to keep the engine ticking underneath.
    QTimer m_nestedTimer;
    FastPaceRunner m_fast; // holds the session's reader while it drives
    PaceHost m_host;
};

} // namespace fenro
