#include "app/FastPaceRunner.h"

#include "programmer/ProgrammerSession.h"

#include <QSocketNotifier>

#include <algorithm>
#include <chrono>

namespace fenro {

FastPaceRunner::FastPaceRunner(ProgrammerSession& session, std::function<void()> slowDown,
                               std::function<void()> ended, QObject* parent)
    : QObject(parent), m_session(session), m_slowDown(std::move(slowDown)), m_ended(std::move(ended)) {
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, &FastPaceRunner::OnDeadline);
}

FastPaceRunner::~FastPaceRunner() {
    Abandon();
}

bool FastPaceRunner::Busy() const {
    if (!m_driver) {
        return false;
    }
    const OperationEngine& engine = m_session.Engine();
    return engine.IsRunning() || engine.HeldEnding().has_value();
}

bool FastPaceRunner::Take() {
    if (m_driver || !m_session.Engine().IsRunning() || m_session.Link().PortFd() < 0) {
        return false;
    }
    m_held.emplace(m_session.Link());
    m_driver = std::make_unique<OperationDriver>(m_session.Engine(), m_session.Ring(), m_clock,
                                                 OperationDriver::Pace::Prompt, m_slowDown);
    m_port =
        new QSocketNotifier(static_cast<qintptr>(m_session.Link().PortFd()), QSocketNotifier::Read, this);
    m_port->setEnabled(false);
    connect(m_port, &QSocketNotifier::activated, this, &FastPaceRunner::OnPortReady);
    m_stepping = true;
    m_driver->Start();
    m_stepping = false;
    if (m_abandon) {
        m_abandon = false;
        Abandon();
        return true;
    }
    Arm();
    return true;
}

void FastPaceRunner::Arm() {
    if (!m_driver) {
        return;
    }
    if (m_driver->Finished() || !m_driver->Pending()) {
        Finish();
        return;
    }
    const OperationDriver::Wait& wait = *m_driver->Pending();
    // A wait that takes no byte leaves what comes in the kernel's queue: the next request drains it.
    m_port->setEnabled(wait.forByte && !m_session.Link().HungUp());
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(wait.deadline - m_clock.Now()).count();
    m_deadline.start(static_cast<int>(std::max<long long>(left, 0)));
    if (wait.forByte && m_session.Ring().Count() > wait.beyond) {
        Step();
    }
}

void FastPaceRunner::OnPortReady() {
    if (m_stepping || !m_driver || !m_driver->Pending()) {
        return;
    }
    const long got = m_session.Link().ReceiveNow();
    const OperationDriver::Wait& wait = *m_driver->Pending();
    if (got < 0 || (wait.forByte && m_session.Ring().Count() > wait.beyond)) {
        Step(); // the awaited byte, or a hang-up: nothing more will come
    }
}

void FastPaceRunner::OnDeadline() {
    if (m_stepping || !m_driver) {
        return;
    }
    if (m_driver->Pending() && m_driver->Pending()->forByte) {
        m_session.Link().ReceiveNow(); // what came just now still counts, as in a blocking wait
    }
    Step();
}

void FastPaceRunner::Step() {
    m_deadline.stop();
    m_port->setEnabled(false);
    m_stepping = true;
    m_driver->Resume(); // an ending's box runs its own event loop in here
    m_stepping = false;
    if (m_abandon) {
        m_abandon = false;
        Abandon();
        return;
    }
    Arm();
}

void FastPaceRunner::Stop() {
    if (!m_driver) {
        return;
    }
    m_deadline.stop();
    m_port->setEnabled(false);
    m_driver->Stop();
    Finish();
}

void FastPaceRunner::Abandon() {
    if (!m_driver) {
        return;
    }
    m_deadline.stop();
    m_port->setEnabled(false);
    if (m_stepping) {
        m_abandon = true; // a box of the driver's is open: its steps end when it returns
        return;
    }
    m_driver.reset();
    m_port->deleteLater(); // this may be its own signal
    m_port = nullptr;
    m_held.reset();
}

void FastPaceRunner::Finish() {
    Abandon();
    if (m_ended) {
        m_ended();
    }
}

} // namespace fenro
