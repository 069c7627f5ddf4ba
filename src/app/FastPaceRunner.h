#pragma once

#include "pace/OperationDriver.h"
#include "pace/PaceChoice.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace fenro {

class ProgrammerSession;

// Runs a device operation at the fast pace on the UI thread: the operation driver's waits become a
// single-shot timer at their deadline and a notifier on the port, and the reader thread is held for the
// operation, so a byte costs one request, one wake-up and one read, and the window stays responsive
// between them. Only the Fast pace setting brings it in; the window's 10 ms tick rests while it drives.
class FastPaceRunner : public QObject {
    Q_OBJECT

public:
    // slowDown: the driver goes on one checked request at a time. ended: the operation is over.
    FastPaceRunner(ProgrammerSession& session, std::function<void()> slowDown, std::function<void()> ended,
                   QObject* parent = nullptr);
    ~FastPaceRunner() override;

    // Takes over the operation the session has just started; false when none runs.
    bool Take();
    // An operation is being driven (also while its ending waits for proof or its box is open).
    bool Active() const { return m_driver != nullptr; }
    // The engine must not be ticked by the window's timer: a step or an ending is the driver's.
    bool Busy() const;
    // Device > Stop: steps not proven are taken back and the engine says where it stopped.
    void Stop();
    // The window closes: nothing more is sent, nothing is shown.
    void Abandon();

private:
    // How late a silent board's missed ticks may be counted (the time-out comes at most this late).
    static constexpr std::chrono::milliseconds kAnswerLate{90};

    // Steps the driver as far as it can go, then waits for the port or the deadline of what it awaits.
    void Arm();
    void ReceiveNow();
    void OnPortReady();
    void OnDeadline();
    // Resumes the driver; false when the operation was abandoned in it.
    bool Step();
    void Finish();

    ProgrammerSession& m_session;
    std::function<void()> m_slowDown;
    std::function<void()> m_ended;
    std::optional<PaceChoice> m_pace; // its clock only tells the time: the event loop does the waiting
    std::unique_ptr<OperationDriver> m_driver;
    QTimer m_deadline;
    PaceClock::TimePoint m_due; // when m_deadline fires
    QSocketNotifier* m_port = nullptr;
    bool m_stepping = false; // inside the driver: a box's event loop must not step it again
    bool m_abandon = false;  // abandoned from inside a box: done once the driver returns
};

} // namespace fenro
