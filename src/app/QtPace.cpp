/*
 * Both QTimers call PaceHost::Tick. The host turns the main one on and off through RunTicks, and
 * KeepTicking runs the second during a nested modal loop.
 */
#include "app/QtPace.h"

#include <utility>

namespace fenro {

QtPace::QtPace(ProgrammerSession& session, CommandGate& gate, std::function<bool()> fastChosen,
               std::function<void(bool wasBurning)> followed, std::function<void()> slowDown,
               std::function<void(bool)> throttle, QObject* parent)
    : QObject(parent), m_throttle(std::move(throttle)),
      m_fast(session, std::move(slowDown), [this] { m_host.FastEnded(); }),
      m_host(session, gate, *this, std::move(fastChosen), std::move(followed)) {
    // Precise timers, so the tick interval is held closely.
    for (QTimer* timer : {&m_timer, &m_nestedTimer}) {
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(PaceHost::kTickMs);
        connect(timer, &QTimer::timeout, this, [this] { m_host.Tick(); });
    }
}

void QtPace::Close() {
    m_host.Close();
    m_nestedTimer.stop();
}

void QtPace::RunTicks(bool on) {
    if (on) {
        m_timer.start();
    } else {
        m_timer.stop();
    }
}

void QtPace::KeepTicking(const std::function<void()>& modal) {
    const bool keepTicking = m_host.InTick() && m_timer.isActive() && !m_nestedTimer.isActive();
    if (keepTicking) {
        m_nestedTimer.start();
    }
    modal();
    if (keepTicking) {
        m_nestedTimer.stop();
    }
}

} // namespace fenro
