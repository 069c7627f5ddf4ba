/*
 * Checks the Qt side of the window interface through TestDialog. Windows-style message box types
 * become icons and button sets, and the pressed button comes back as a Windows answer code.
 * Windows filter strings become Qt name filters with default suffixes. File choosers get the
 * requested mode, starting folder and filters, and progress positions outside the range show the
 * nearest end. Most cases read what TestDialog recorded, its messages and choosers. One case opens
 * real modal boxes and closes them from a timer.
 */
#include "TestDialog.h"

#include "app/FileChooserFilter.h"

#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace fenro::test {
namespace {

// Each case gives the MB_ flags passed in, the icon and buttons the box must show, the button
// pressed and the answer expected. Closing a box answers IDOK for an OK box and IDNO for a Yes/No
// box.
TEST(WindowInterface, MessageBoxesShowTheTypeAndAnswerWithTheButtonPressed) {
    struct Case {
        unsigned type;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        int click; // 0: the box is closed
        int answer;
    };
    const std::vector<Case> cases{
        {MB_OK | MB_ICONHAND, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, IDOK},
        {MB_OK | MB_ICONEXCLAMATION, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, IDOK},
        {MB_OK | MB_ICONINFORMATION, QMessageBox::Information, QMessageBox::Ok, 0, IDOK},
        {MB_OK | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::Ok, QMessageBox::Ok, IDOK},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Yes, IDYES},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No, IDNO},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, 0, IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A fresh dialog for each case, so messages holds only this case's box and index 0 is
        // always it.
        TestDialog dialog;
        // No click is queued for a click of 0, so the recorded box is answered as closed; the
        // Information and last Yes/No cases take that path.
        if (c.click != 0) {
            dialog.messageClicks.push_back(c.click);
        }
        EXPECT_EQ(dialog.MessageBox("Burn failed at address = 00F0", "Burn", c.type), c.answer);
        ASSERT_EQ(dialog.messages.size(), 1u);
        EXPECT_EQ(dialog.messages[0].text, "Burn failed at address = 00F0");
        EXPECT_EQ(dialog.messages[0].caption, "Burn");
        EXPECT_EQ(dialog.messages[0].icon, c.icon);
        EXPECT_EQ(dialog.messages[0].buttons, c.buttons);
    }
}

TEST(WindowInterface, ClosingARealYesNoBoxAnswersNo) {
    TestDialog dialog;
    // realModals makes MessageBox open an actual modal box, so the call waits in that box's event
    // loop. The single-shot timer, armed before the call, fires there and closes the box.
    dialog.realModals = true;
    QTimer::singleShot(30, [] {
        // If no modal widget is active when the timer fires, nothing is closed.
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    EXPECT_EQ(dialog.MessageBox("Overwrite selected file?", "Write File", MB_YESNO | MB_ICONQUESTION), IDNO);
    QTimer::singleShot(30, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    // An empty caption is recorded as the application name, which the check below compares against
    // AppName.
    EXPECT_EQ(dialog.MessageBox("Done!", "", MB_OK | MB_ICONINFORMATION), IDOK);
    ASSERT_EQ(dialog.messages.size(), 2u);
    EXPECT_EQ(dialog.messages[1].caption.toStdString(), dialog.AppName())
        << "no caption: the application name";
}

// Windows filters are description|pattern pairs ending in ||. ToQtFilter keeps each description,
// joins the entries with ;; and turns *.* into *, so 'All Files (*.*)|*.*' becomes 'All Files
// (*)'. A description without a bracketed pattern gets one built from its pattern list, with ;
// turned into spaces, as in the Images case.
TEST(WindowInterface, FiltersTurnIntoQtForm) {
    struct Case {
        const char* windows;
        const char* qt;
    };
    const std::vector<Case> cases{
        {"Binary Files (*.bin)|*.bin|ROM Images (*.rom)|*.rom|All Files (*.*)|*.*||",
         "Binary Files (*.bin);;ROM Images (*.rom);;All Files (*)"},
        {"BIN Files (*.bin)|*.bin||", "BIN Files (*.bin)"},
        {"BIN Files (*.bin)|*.bin|ROM Files (*.rom)|*.rom|All Files (*.*)|*.*||",
         "BIN Files (*.bin);;ROM Files (*.rom);;All Files (*)"},
        {"Text Files (*.txt)|*.txt||", "Text Files (*.txt)"},
        {"Images|*.png;*.jpg||", "Images (*.png *.jpg)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileChooserFilter::ToQtFilter(c.windows), QString(c.qt)) << c.windows;
    }
    // DefaultSuffix drops the leading '*.' of a pattern: '*.bin' gives 'bin', and an empty pattern
    // gives an empty suffix.
    EXPECT_EQ(FileChooserFilter::DefaultSuffix("*.bin"), "bin");
    EXPECT_EQ(FileChooserFilter::DefaultSuffix("*.txt"), "txt");
    EXPECT_EQ(FileChooserFilter::DefaultSuffix(""), "");
}

// The record formats come after the original filters, which stay first and selected; a name typed under
// one of them gets its extension.
TEST(WindowInterface, MoreFiltersFollowTheOriginalOnesAndGiveTheirSuffix) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TestDialog dialog;
    QString selected;
    // The chooser is handed to this callback instead of being shown. The callback notes the filter
    // selected on opening, then acts as a user who switches to the second filter and types a bare
    // name. It returns what the chooser would accept.
    dialog.chooserAnswer = [&](QFileDialog& chooser) {
        selected = chooser.selectedNameFilter();
        emit chooser.filterSelected(chooser.nameFilters().value(1)); // the user picks Intel HEX
        chooser.selectFile(folder.filePath("fw"));
        return chooser.selectedFiles().value(0);
    };
    // The fourth field adds record-format filters after the request's own. The chosen Intel HEX
    // filter's first pattern gives the suffix, so 'fw' comes back as 'fw.hex' rather than
    // 'fw.bin'.
    const FileChooserRequest save{
        FileChooserRequest::Mode::Save, "BIN Files (*.bin)|*.bin||", "*.bin",
        "Intel HEX (*.hex *.ihx *.ihex)|*.hex;*.ihx;*.ihex|S-record (*.s19)|*.s19||"};
    EXPECT_EQ(dialog.ChooseFile(save), folder.filePath("fw.hex").toStdString());
    ASSERT_EQ(dialog.choosers.size(), 1u);
    EXPECT_EQ(dialog.choosers[0].nameFilters,
              QStringList({"BIN Files (*.bin)", "Intel HEX (*.hex *.ihx *.ihex)", "S-record (*.s19)"}));
    EXPECT_EQ(selected, "BIN Files (*.bin)");
    // A filter whose only pattern is * has no suffix to give.
    EXPECT_EQ(FileChooserFilter::SuffixOf("All Files (*)"), "");
}

TEST(WindowInterface, ChoosersStartInTheCurrentFolderWithTheRequestedRules) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The chooser should start in the process's current folder, so the test moves into the
    // temporary one and restores the previous folder at the end.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));

    TestDialog dialog;
    const FileChooserRequest open{FileChooserRequest::Mode::Open,
                                  "Binary Files (*.bin)|*.bin|ROM Images (*.rom)|*.rom|All Files (*.*)|*.*||",
                                  "*.bin"};
    // With no chooserAnswer set, the chooser counts as cancelled and ChooseFile gives nullopt.
    EXPECT_EQ(dialog.ChooseFile(open), std::nullopt) << "cancelled";
    // A path with a non-ASCII letter and a space must come back unchanged as a std::string.
    dialog.chooserAnswer = [](QFileDialog&) { return QString("/tmp/ä image.bin"); };
    EXPECT_EQ(dialog.ChooseFile(open), std::string("/tmp/ä image.bin"));

    // A typed name without a suffix gets the default one.
    dialog.chooserAnswer = [&folder](QFileDialog& chooser) {
        chooser.selectFile(folder.filePath("image"));
        return chooser.selectedFiles().value(0);
    };
    const FileChooserRequest save{FileChooserRequest::Mode::Save, "BIN Files (*.bin)|*.bin||", "*.bin"};
    EXPECT_EQ(dialog.ChooseFile(save), folder.filePath("image.bin").toStdString());

    // All three calls are recorded, the cancelled one included; index 1, the second open, is not
    // inspected.
    ASSERT_EQ(dialog.choosers.size(), 3u);
    const auto& o = dialog.choosers[0];
    EXPECT_EQ(o.acceptMode, QFileDialog::AcceptOpen);
    EXPECT_EQ(o.fileMode, QFileDialog::ExistingFile);
    EXPECT_EQ(o.nameFilters, QStringList({"Binary Files (*.bin)", "ROM Images (*.rom)", "All Files (*)"}));
    EXPECT_EQ(o.defaultSuffix, "bin");
    EXPECT_EQ(QDir(o.directory).canonicalPath(), QDir(folder.path()).canonicalPath());
    const auto& s = dialog.choosers[2];
    EXPECT_EQ(s.acceptMode, QFileDialog::AcceptSave);
    EXPECT_EQ(s.fileMode, QFileDialog::AnyFile);
    EXPECT_FALSE(s.confirmsOverwrite) << "the command asks its own overwrite question";
    EXPECT_EQ(s.nameFilters, QStringList({"BIN Files (*.bin)"}));
    ASSERT_TRUE(QDir::setCurrent(previous));
}

TEST(WindowInterface, ProgressPositionsOutsideTheRangeShowTheNearestEnd) {
    TestDialog dialog;
    QProgressBar* bar = dialog.ProgressBar();
    // With a range of 0 to 199, positions 200 and -1 must show 199 and 0.
    dialog.SetProgressRange(0, 199);
    dialog.SetProgressPos(37);
    EXPECT_EQ(bar->value(), 37);
    dialog.SetProgressPos(200); // the hello exchange's last look
    EXPECT_EQ(bar->value(), 199);
    dialog.SetProgressPos(-1);
    EXPECT_EQ(bar->value(), 0);
    // The bar keeps the maximum as given, 8192, even though the last position used is 8191.
    dialog.SetProgressRange(0, 8192);
    dialog.SetProgressPos(8191);
    EXPECT_EQ(bar->value(), 8191);
    EXPECT_EQ(bar->maximum(), 8192);
    dialog.RepaintNow();
    dialog.SetStatusText("Try connect board...");
    EXPECT_EQ(dialog.StatusLine()->text(), "Try connect board...");
}

} // namespace
} // namespace fenro::test
