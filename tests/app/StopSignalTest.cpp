// Ctrl+C, SIGTERM and SIGHUP close the window through its close handler.

#include "TestDialog.h"

#include "platform/StopSignal.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace fenro::test {
namespace {

bool WaitUntilHidden(const QWidget& window) {
    for (int i = 0; i < 500 && window.isVisible(); ++i) {
        QTest::qWait(10);
    }
    return !window.isVisible();
}

TEST(MainWindowStop, ASignalClosesTheWindowAsItsCloseButtonDoes) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TestDialog dialog;
        const StopSignal stop;
        dialog.WatchStopSignal(stop);
        dialog.show();
        ASSERT_TRUE(dialog.Timer().isActive());

        ::raise(signal);
        EXPECT_TRUE(WaitUntilHidden(dialog));
        EXPECT_FALSE(dialog.Timer().isActive());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.StopRequested());
        EXPECT_EQ(stop.ExitStatus(), 128 + signal);
    }
}

// A question open when the signal comes is answered No, so its command ends before the window closes.
TEST(MainWindowStop, AQuestionOpenWhenTheSignalComesIsAnsweredNo) {
    TestDialog dialog;
    dialog.realModals = true;
    const StopSignal stop;
    dialog.WatchStopSignal(stop);
    dialog.show();
    QTimer::singleShot(50, [] { ::raise(SIGTERM); });

    EXPECT_EQ(
        dialog.MessageBox("Overwrite selected file?", "File already exist!", MB_YESNO | MB_ICONQUESTION),
        IDNO);
    EXPECT_TRUE(WaitUntilHidden(dialog));
    EXPECT_FALSE(dialog.Timer().isActive());
}

} // namespace
} // namespace fenro::test
