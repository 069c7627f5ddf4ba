#include "app/PaintThrottle.h"

#include <QLabel>
#include <QProgressBar>

namespace fenro {

PaintThrottle::PaintThrottle(QLabel& status, QProgressBar& bar, QObject* parent)
    : QObject(parent), m_status(status), m_bar(bar) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &PaintThrottle::Flush);
}

void PaintThrottle::SetText(const QString& text) {
    m_text = text;
    Schedule();
}

void PaintThrottle::SetValue(int value) {
    m_value = value;
    Schedule();
}

void PaintThrottle::SetThrottled(bool throttled) {
    m_throttled = throttled;
    if (!throttled) {
        Flush();
    }
}

void PaintThrottle::Schedule() {
    if (!m_throttled) {
        Flush();
    } else if (!m_timer.isActive()) {
        m_timer.start();
    }
}

void PaintThrottle::Flush() {
    m_timer.stop();
    if (m_text) {
        m_status.setText(*m_text);
        m_text.reset();
    }
    if (m_value) {
        m_bar.setValue(*m_value);
        m_value.reset();
    }
}

} // namespace fenro
