// Closing the window while an operation runs asks first; Ctrl+C and SIGTERM do not.

#include "PtyBoard.h"
#include "TestDialog.h"

#include "platform/StopSignal.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace fenro::test {
namespace {

// The exact text of the close question. The tests find the question by this text, and for SIGTERM
// they use it to prove the question never appeared.
const QString kQuestion = QStringLiteral("An operation is running. Stop it and close?");

// Records the texts of every box's buttons and which one Escape presses.
class ClosingDialog : public TestDialog {
public:
    using TestDialog::TestDialog;

    // One entry per box shown, in the same order as the dialog's messages, so index 0 here belongs
    // to messages[0].
    std::vector<QStringList> buttonTexts;
    // The Escape button's text for each box, or an empty string when the box sets no Escape
    // button.
    std::vector<QString> escapeTexts;

protected:
    // Sorts the button texts so the comparison does not depend on the order the box lays its
    // buttons out. Then it hands the box to the base class, so the answers scripted in
    // messageClicks still decide the result.
    int RunMessageBox(QMessageBox& box) override {
        QStringList texts;
        for (QAbstractButton* button : box.buttons()) {
            texts << button->text();
        }
        texts.sort();
        buttonTexts.push_back(texts);
        escapeTexts.push_back(box.escapeButton() != nullptr ? box.escapeButton()->text() : QString());
        return TestDialog::RunMessageBox(box);
    }
};

// Each case starts one command against a board that never answers. Closing first with no answer
// keeps everything running. Closing again with "Stop and close" ends the operation through Stop,
// then hides the window.
TEST(CloseQuestion, CancelKeepsTheOperationAndStopEndsItAsDeviceStopThenCloses) {
    const struct {
        const char* name;
        int command;
    } cases[] = {
        {"Read to buffer", CFenroDlg::ID_DEVICE_READ_TO_BUFFER},
        {"Burn from Buffer", CFenroDlg::ID_DEVICE_BURN_FROM_BUFFER},
        {"Auto program", CFenroDlg::ID_DEVICE_AUTO_PROGRAM},
        {"Verified read", CFenroDlg::ID_DEVICE_VERIFIED_READ},
        {"List differences", CFenroDlg::ID_DEVICE_LIST_DIFFERENCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PtyBoard board; // takes the requests and never answers: the operation runs until stopped
        ASSERT_FALSE(board.SlavePath().empty());
        ClosingDialog dialog(PortList("/nonexistent/sys/class/tty", board.SlavePath()));
        dialog.onSleep = [&board] { board.Poll(); };
        dialog.show();
        // The Yes answers the burn's confirmation. For commands that ask nothing, it is cleared
        // unused a few lines below.
        dialog.messageClicks = {QMessageBox::Yes}; // the burn's own question
        MenuAction(dialog, c.command)->trigger();
        ASSERT_TRUE(dialog.Session().Busy());
        // Clears all the records so that the indexes checked below count only what closing
        // produces.
        dialog.messages.clear();
        dialog.buttonTexts.clear();
        dialog.escapeTexts.clear();
        dialog.messageClicks.clear();

        // No click is scripted, so the box gets the answer its Escape button gives. The asserts
        // show this is Cancel, and that the window, session, timer and port all stay as they were.
        dialog.close(); // the question's Escape button
        ASSERT_EQ(dialog.messages.size(), 1u);
        EXPECT_EQ(dialog.messages[0].text, kQuestion);
        EXPECT_EQ(dialog.messages[0].caption, "Fenro");
        EXPECT_EQ(dialog.messages[0].icon, QMessageBox::Question);
        EXPECT_EQ(dialog.buttonTexts[0], QStringList({"Cancel", "Stop and close"}));
        EXPECT_EQ(dialog.escapeTexts[0], "Cancel");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.Session().Busy());
        EXPECT_TRUE(dialog.Timer().isActive());
        EXPECT_TRUE(dialog.Session().Link().IsOpen());

        // The records are not cleared between the two closes. The second question is therefore
        // messages[1] and Stop's box is messages[2].
        dialog.messageClicks = {QMessageBox::Yes, QMessageBox::Ok}; // "Stop and close", then Stop's box
        dialog.close();
        ASSERT_EQ(dialog.messages.size(), 3u);
        EXPECT_EQ(dialog.messages[1].text, kQuestion);
        // The board never answered a request, so Stop reports the address the operation started
        // from.
        EXPECT_EQ(dialog.messages[2].text, "Stopped at address = 0x0000.");
        EXPECT_EQ(dialog.messages[2].caption, "Stop");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.Session().Busy()) << "no further step of the command started";
        EXPECT_FALSE(dialog.Timer().isActive());
        EXPECT_FALSE(dialog.Session().Link().IsOpen());
    }
}

TEST(CloseQuestion, NothingIsAskedWhenIdle) {
    ClosingDialog dialog;
    dialog.show();
    dialog.close();
    EXPECT_TRUE(dialog.messages.empty());
    EXPECT_FALSE(dialog.isVisible());
}

// SIGTERM goes through the watched StopSignal and closes the window with no question, even while a
// read runs. The port is closed as well.
TEST(CloseQuestion, ASignalDuringAnOperationClosesWithoutTheQuestion) {
    PtyBoard board;
    ASSERT_FALSE(board.SlavePath().empty());
    ClosingDialog dialog(PortList("/nonexistent/sys/class/tty", board.SlavePath()));
    dialog.onSleep = [&board] { board.Poll(); };
    const StopSignal stop;
    dialog.WatchStopSignal(stop);
    dialog.show();
    MenuAction(dialog, CFenroDlg::ID_DEVICE_READ_TO_BUFFER)->trigger();
    ASSERT_TRUE(dialog.Session().Busy());

    ::raise(SIGTERM);
    // Polls for at most 1000 × 10 ms, about ten seconds. It leaves as soon as the window is
    // hidden, because the close only happens once the event loop runs.
    for (int i = 0; i < 1000 && dialog.isVisible(); ++i) {
        QTest::qWait(10);
    }
    EXPECT_FALSE(dialog.isVisible());
    for (const auto& message : dialog.messages) {
        EXPECT_NE(message.text, kQuestion);
    }
    EXPECT_FALSE(dialog.Session().Link().IsOpen());
}

} // namespace
} // namespace fenro::test
