#include "app/FastPaceRunner.h"

#include "session/ProgrammerSession.h"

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
    m_pace.emplace(m_session.Link(), /*fast=*/true, PaceChoice::Host::EventLoop);
    m_driver = m_pace->Driver(m_session.Engine(), m_session.Ring(), m_slowDown);
    // On for the whole operation: switching it per byte would wake the event loop twice more a byte.
    m_port =
        new QSocketNotifier(static_cast<qintptr>(m_session.Link().PortFd()), QSocketNotifier::Read, this);
    m_port->setEnabled(!m_session.Link().HungUp());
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
    while (m_driver) {
        if (m_driver->Finished() || !m_driver->Pending()) {
            Finish();
            return;
        }
        const OperationDriver::Wait wait = *m_driver->Pending();
        const auto now = m_pace->Clock().Now();
        const bool arrived = wait.forByte && m_session.Ring().Count() > wait.beyond;
        if (!arrived && now < wait.deadline) {
            // An answer normally comes long before its deadline and the notifier brings it; a board that
            // stays silent is looked at again only every kAnswerLate, then the missed ticks are counted.
            const auto due = wait.answer ? wait.deadline + kAnswerLate : wait.deadline;
            if (!m_deadline.isActive() || m_due < wait.deadline || m_due > due) {
                m_due = due;
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
                m_deadline.start(static_cast<int>(std::max<long long>(left, 0)));
            }
            return;
        }
        if (!arrived && wait.forByte) {
            ReceiveNow(); // what came just now still counts, as in a blocking wait
        }
        if (!Step()) {
            return;
        }
    }
}

void FastPaceRunner::ReceiveNow() {
    if (m_session.Link().ReceiveNow() < 0 && m_port != nullptr) {
        m_port->setEnabled(false); // a port that is gone stays readable: nothing more will come
    }
}

void FastPaceRunner::OnPortReady() {
    if (!m_driver) {
        return;
    }
    // Read also while a box of the driver's runs its event loop (the bytes wait in the ring, and the next
    // request throws them away), so a readable port never spins that loop.
    ReceiveNow();
    if (!m_stepping) {
        Arm();
    }
}

void FastPaceRunner::OnDeadline() {
    if (!m_stepping && m_driver) {
        Arm();
    }
}

bool FastPaceRunner::Step() {
    m_stepping = true;
    m_driver->Resume(); // an ending's box runs its own event loop in here
    m_stepping = false;
    if (m_abandon) {
        m_abandon = false;
        Abandon();
        return false;
    }
    return true;
}

void FastPaceRunner::Stop() {
    if (!m_driver) {
        return;
    }
    m_deadline.stop();
    m_stepping = true;
    m_driver->Stop(); // its box says where it stopped
    m_stepping = false;
    if (m_abandon) {
        m_abandon = false;
        Abandon(); // the window closed under the box
        return;
    }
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
    m_pace.reset();
}

void FastPaceRunner::Finish() {
    Abandon();
    if (m_ended) {
        m_ended();
    }
}

} // namespace fenro
