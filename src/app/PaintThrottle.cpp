/*
 * Hands PaintRate three callbacks (label text, bar value, and timer start or stop), plus a
 * single-shot timer of kPeriodMs whose timeout flushes what PaintRate holds back.
 */
#include "app/PaintThrottle.h"

#include <QLabel>
#include <QProgressBar>

namespace fenro {

PaintThrottle::PaintThrottle(QLabel& status, QProgressBar& bar, QObject* parent)
    : QObject(parent), m_rate({[&status](const QString& text) { status.setText(text); },
                               [&bar](int value) { bar.setValue(value); },
                               [this](bool on) { on ? m_timer.start() : m_timer.stop(); }}) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &PaintThrottle::Flush);
}

} // namespace fenro
