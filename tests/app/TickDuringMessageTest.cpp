#include "PtyBoard.h"
#include "TestDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace fenro::test {
namespace {

// An operation that ends with a message box does so from inside a tick; the window keeps ticking (idle
// ticks) under the box, as it does under every other modal window.
TEST(MainWindow, TicksGoOnUnderTheMessageBoxThatEndsAnOperation) {
    PtyBoard board(0x0F); // not blank for a K556RT4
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
