#include "commands/FastPaceSteps.h"

#include "session/ProgrammerSession.h"

#include <utility>

namespace fenro {

FastPaceSteps::FastPaceSteps(ProgrammerSession& session, Waiter& waiter, std::function<void()> slowDown,
                             std::function<void()> ended)
    : m_session(session), m_waiter(waiter), m_slowDown(std::move(slowDown)), m_ended(std::move(ended)) {}

FastPaceSteps::~FastPaceSteps() {
    Abandon();
}

bool FastPaceSteps::Busy() const {
    if (!m_driver) {
        return false;
    }
    const OperationEngine& engine = m_session.Engine();
    return engine.IsRunning() || engine.HeldEnding().has_value();
}

bool FastPaceSteps::Take() {
    if (m_driver || !m_session.Engine().IsRunning() || !m_session.Link().IsOpen()) {
        return false;
    }
    m_pace.emplace(m_session.Link(), /*fast=*/true, PaceChoice::Host::EventLoop);
    m_driver = m_pace->Driver(m_session.Engine(), m_session.Ring(), m_slowDown);
    // Watched for the whole operation: switching it per byte would wake the event loop twice more a byte.
    m_waiter.Watch(!m_session.Link().HungUp());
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

void FastPaceSteps::Arm() {
    while (m_driver) {
        if (m_driver->Finished() || !m_driver->Pending()) {
            Finish();
            return;
        }
        const OperationDriver::Wait wait = *m_driver->Pending();
        const auto now = m_pace->Clock().Now();
        const bool arrived = wait.forByte && m_session.Ring().Count() > wait.beyond;
        if (!arrived && now < wait.deadline) {
            // An answer normally comes long before its deadline and the port brings it; a board that
            // stays silent is looked at again only every kAnswerLate, then the missed ticks are counted.
            const auto due = wait.answer ? wait.deadline + kAnswerLate : wait.deadline;
            if (!m_due || *m_due < wait.deadline || *m_due > due) {
                m_due = due;
                if (m_waiter.Await(wait, due, due - now)) {
                    m_due.reset();
                    continue; // waited for already: what it waited for is looked at again
                }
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

void FastPaceSteps::ReceiveNow() {
    if (m_session.Link().ReceiveNow() < 0) {
        m_waiter.Watch(false); // a port that is gone stays readable: nothing more will come
    }
}

void FastPaceSteps::PortReady() {
    if (!m_driver) {
        return;
    }
    ReceiveNow();
    if (!m_stepping) {
        Arm();
    }
}

void FastPaceSteps::WaitOver() {
    m_due.reset();
    if (!m_stepping && m_driver) {
        Arm();
    }
}

bool FastPaceSteps::Step() {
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

void FastPaceSteps::Stop() {
    if (!m_driver) {
        return;
    }
    m_waiter.Cancel();
    m_due.reset();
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

void FastPaceSteps::Abandon() {
    if (!m_driver) {
        return;
    }
    m_waiter.Cancel();
    m_due.reset();
    m_waiter.Watch(false);
    if (m_stepping) {
        m_abandon = true; // a box of the driver's is open: its steps end when it returns
        return;
    }
    m_driver.reset();
    m_waiter.Release();
    m_pace.reset();
}

void FastPaceSteps::Finish() {
    Abandon();
    if (m_ended) {
        m_ended();
    }
}

} // namespace fenro
