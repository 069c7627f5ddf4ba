#pragma once

#include "commands/PaintRate.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QLabel;
class QProgressBar;

namespace fenro {

// The status line and the progress bar of the Qt window at the rate PaintRate keeps.
class PaintThrottle : public QObject {
    Q_OBJECT

public:
    static constexpr int kPeriodMs = PaintRate<QString>::kPeriodMs;

    PaintThrottle(QLabel& status, QProgressBar& bar, QObject* parent = nullptr);

    void SetText(const QString& text) { m_rate.SetText(text); }
    void SetValue(int value) { m_rate.SetValue(value); }
    void SetThrottled(bool throttled) { m_rate.SetThrottled(throttled); }
    // Shows what waits now.
    void Flush() { m_rate.Flush(); }

private:
    QTimer m_timer;
    PaintRate<QString> m_rate;
};

} // namespace fenro
