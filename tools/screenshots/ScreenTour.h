#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QMessageBox;
class QWidget;

namespace fenro {

class CFenroDlg;

// Walks the main window through the user guide's tour (read, checksums, burn, compare, blank check,
// erase) and saves a picture of the screen around the window at each stop. The window runs exactly as it
// does for a user: the tour only triggers menu commands, picks selector entries and answers the message
// boxes. Message boxes run their own modal loops, so the tour is a list of steps driven by a polling
// timer that keeps firing inside those loops.
class ScreenTour : public QObject {
    Q_OBJECT

public:
    ScreenTour(CFenroDlg& window, QString outputDir);

    // Starts the tour; the application quits with 0 after the last step. A failure prints what went wrong
    // and ends the process with 1.
    void Start();

private:
    struct Step {
        QString what;
        // A step waits either for a message box whose text starts with expectedBox, or for ready().
        QString expectedBox;
        std::function<bool()> ready;
        std::function<void(QMessageBox*)> act;
    };

    void AddStep(QString what, std::function<bool()> ready, std::function<void(QMessageBox*)> act);
    void AddBoxStep(QString what, QString expectedBox, std::function<void(QMessageBox*)> act);
    void BuildSteps();
    void Poll();
    [[noreturn]] void Fail(const QString& why) const;

    void Trigger(int commandId);
    void Shoot(const QString& name);
    static void Press(QMessageBox* box, int button);
    QMessageBox* OpenMessageBox() const;

    CFenroDlg& m_window;
    QString m_outputDir;
    std::vector<Step> m_steps;
    std::size_t m_current = 0;
    QTimer m_poll;
    QElapsedTimer m_stepClock;
    QElapsedTimer m_readyClock;
};

} // namespace fenro
