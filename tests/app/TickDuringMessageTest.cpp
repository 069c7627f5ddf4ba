#include "TestDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cstdint>

namespace fenro::test {
namespace {

// A board on the master side of a pseudo-terminal: it answers the hello with 0x5A and every 3-byte read
// request with 0x0F, which is not blank for a K556RT4.
class PtyBoard {
public:
    PtyBoard() {
        if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) == 0) {
            m_slavePath = ::ttyname(m_slave);
            ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        }
    }
    ~PtyBoard() {
        if (m_master >= 0) {
            ::close(m_master);
            ::close(m_slave);
        }
    }
    PtyBoard(const PtyBoard&) = delete;
    PtyBoard& operator=(const PtyBoard&) = delete;

    const std::string& SlavePath() const { return m_slavePath; }

    void Poll() {
        std::uint8_t buffer[64];
        ssize_t n = 0;
        while ((n = ::read(m_master, buffer, sizeof buffer)) > 0) {
            for (ssize_t i = 0; i < n; ++i) {
                if (!m_helloDone) {
                    m_helloDone = buffer[i] == 0x60;
                    Answer(0x5A);
                } else if (++m_requestBytes == 3) {
                    m_requestBytes = 0;
                    Answer(0x0F);
                }
            }
        }
    }

private:
    void Answer(std::uint8_t byte) { static_cast<void>(::write(m_master, &byte, 1)); }

    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
    bool m_helloDone = false;
    int m_requestBytes = 0;
};

// An operation that ends with a message box does so from inside a tick; the window keeps ticking (idle
// ticks) under the box, as it does under every other modal window.
TEST(MainWindow, TicksGoOnUnderTheMessageBoxThatEndsAnOperation) {
    PtyBoard board;
    ASSERT_FALSE(board.SlavePath().empty());
    TestDialog dialog(PortList("/nonexistent/sys/class/tty", board.SlavePath()));
    ASSERT_EQ(dialog.SelectedPortName(), board.SlavePath());
    dialog.onSleep = [&board] { board.Poll(); };
    QTimer boardTimer;
    QObject::connect(&boardTimer, &QTimer::timeout, [&board] { board.Poll(); });
    boardTimer.start(1);

    QString statusWhenShown;
    QString statusAfterTicks;
    dialog.whileMessageShown = [&] {
        statusWhenShown = dialog.StatusLine()->text();
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 150) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        statusAfterTicks = dialog.StatusLine()->text();
    };

    QAction* blankCheck = MenuAction(dialog, CFenroDlg::ID_DEVICE_BLANK_CHECK);
    ASSERT_NE(blankCheck, nullptr);
    blankCheck->trigger();
    QElapsedTimer waited;
    waited.start();
    while (dialog.messages.empty() && waited.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_EQ(dialog.messages.size(), 1u);
    EXPECT_EQ(dialog.messages[0].icon, QMessageBox::Critical) << dialog.messages[0].text.toStdString();
    EXPECT_NE(statusWhenShown, "Idle");
    EXPECT_EQ(statusAfterTicks, "Idle");
}

} // namespace
} // namespace fenro::test
