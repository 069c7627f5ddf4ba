#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class QLabel;
class QProgressBar;

namespace fenro {

// The status line and the progress bar at a bounded rate while an operation runs at the fast pace:
// each text and position is taken at once, the widgets show the latest at most every 30 ms, and
// everything waiting is shown before a box or when the pace ends. Unthrottled, a change shows at once.
class PaintThrottle : public QObject {
    Q_OBJECT

public:
    static constexpr int kPeriodMs = 30;

    PaintThrottle(QLabel& status, QProgressBar& bar, QObject* parent = nullptr);

    void SetText(const QString& text);
    void SetValue(int value);
    void SetThrottled(bool throttled);
    // Shows what waits now.
    void Flush();

private:
    void Schedule();

    QLabel& m_status;
    QProgressBar& m_bar;
    bool m_throttled = false;
    std::optional<QString> m_text;
    std::optional<int> m_value;
    QTimer m_timer;
};

} // namespace fenro
