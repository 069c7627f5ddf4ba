#pragma once

#include "commands/FastPaceSteps.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QSocketNotifier;

namespace fenro {

class ProgrammerSession;

// Runs a device operation at the fast pace on the UI thread (FastPaceSteps): the operation driver's waits
// become a single-shot timer at their deadline and a notifier on the port. Only the Fast pace setting
// brings it in; the window's 10 ms tick rests while it drives.
class FastPaceRunner : public QObject, private FastPaceSteps::Waiter {
    Q_OBJECT

public:
    // slowDown: the driver goes on one checked request at a time. ended: the operation is over.
    FastPaceRunner(ProgrammerSession& session, std::function<void()> slowDown, std::function<void()> ended,
                   QObject* parent = nullptr);
    ~FastPaceRunner() override;

    bool Take() { return m_steps.Take(); }
    bool Active() const { return m_steps.Active(); }
    bool Busy() const { return m_steps.Busy(); }
    void Stop() { m_steps.Stop(); }
    void Abandon() { m_steps.Abandon(); }

private:
    void Watch(bool on) override;
    bool Await(const OperationDriver::Wait& wait, PaceClock::TimePoint due,
               PaceClock::Duration left) override;
    void Cancel() override { m_deadline.stop(); }
    void Release() override;

    ProgrammerSession& m_session;
    QTimer m_deadline;
    QSocketNotifier* m_port = nullptr;
    FastPaceSteps m_steps; // last: it lets the operation go before the timer and the notifier
};

} // namespace fenro
