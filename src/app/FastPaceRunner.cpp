/*
 * Lets FastPaceSteps wait the Qt way: a precise single-shot timer reports a passed deadline, and a
 * socket notifier on the session's port reports bytes ready to read. Each one hands control back
 * to the steps object, so the operation goes on from the event loop.
 */
#include "app/FastPaceRunner.h"

#include "session/ProgrammerSession.h"

#include <QSocketNotifier>

#include <algorithm>
#include <chrono>

namespace fenro {

FastPaceRunner::FastPaceRunner(ProgrammerSession& session, std::function<void()> slowDown,
                               std::function<void()> ended, QObject* parent)
    : QObject(parent), m_session(session), m_steps(session, *this, std::move(slowDown), std::move(ended)) {
    // Single-shot and precise, so a wait ends once and close to its deadline.
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, [this] { m_steps.WaitOver(); });
}

FastPaceRunner::~FastPaceRunner() {
    // The operation is let go as soon as the runner goes.
    m_steps.Abandon();
}

void FastPaceRunner::Watch(bool on) {
    if (m_port == nullptr) {
        if (!on) {
            return;
        }
        // The notifier is made on the first request to watch; a request to stop before then does
        // nothing.
        m_port =
            new QSocketNotifier(static_cast<qintptr>(m_session.Link().PortFd()), QSocketNotifier::Read, this);
        connect(m_port, &QSocketNotifier::activated, this, [this] { m_steps.PortReady(); });
    }
    m_port->setEnabled(on);
}

bool FastPaceRunner::Await(const OperationDriver::Wait& /*wait*/, PaceClock::TimePoint /*due*/,
                           PaceClock::Duration left) {
    // The notifier stays on: the wait for a byte ends with it.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    // The time left is rounded up to whole milliseconds so the timer does not fire before it is
    // due; a deadline already past gives 0.
    m_deadline.start(static_cast<int>(std::max<long long>(ms, 0)));
    return false;
}

void FastPaceRunner::Release() {
    if (m_port != nullptr) {
        m_port->setEnabled(false);
        // deleteLater, because Release can run inside the notifier's own activated signal.
        m_port->deleteLater(); // this may be its own signal
        m_port = nullptr;
    }
}

} // namespace fenro
