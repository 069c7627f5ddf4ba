// The window's side of "List differences…", "Auto program…" and "Verified read": the menu, the dialogs,
// the highlighted cells and F6 / Shift+F6.
#include "TestDialog.h"

#include "app/DifferenceMarks.h"
#include "app/HexViewModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QShortcut>
#include <QTableView>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fenro::test {
namespace {

// The Device menu is the menu bar's third entry (index 2). The test expects thirteen items: seven
// ending with Restart Programmator, a separator, Stop, a second separator, then the three sequence
// commands. SequenceActions must return exactly those last three, in menu order.
TEST(SequenceCommands, DeviceMenuListsThemBelowTheSpecifiedItemsAfterASeparator) {
    TestDialog dialog;
    QMenu* device = dialog.MenuBar()->actions().at(2)->menu();
    ASSERT_NE(device, nullptr);
    const QList<QAction*> items = device->actions();
    ASSERT_EQ(items.size(), 7 + 2 + 1 + 3); // the original items, Stop, then these three
    EXPECT_EQ(items[6]->text(), "Restart Programmator");
    EXPECT_TRUE(items[7]->isSeparator());
    EXPECT_EQ(items[8]->text(), "Stop");
    EXPECT_TRUE(items[9]->isSeparator());
    EXPECT_EQ(items[10]->text(), QString::fromUtf8("List differences…"));
    EXPECT_EQ(items[11]->text(), QString::fromUtf8("Auto program…"));
    EXPECT_EQ(items[12]->text(), "Verified read");
    EXPECT_EQ(dialog.SequenceActions(), (std::vector<QAction*>{items[10], items[11], items[12]}));
}

// Each case gives a ROM type row and the state its Erase and Check boxes open in. Rows 0 to 3 get
// Check enabled and checked with Erase off, and rows 4 and 5 get the reverse. Burn is checked and
// locked in every row, and Verify starts checked.
TEST(SequenceCommands, AutoProgramDialogOffersTheStepsTheTypeAllows) {
    struct Case {
        int row;
        bool eraseEnabled, eraseChecked, checkEnabled, checkChecked;
    };
    const std::vector<Case> cases{
        {0, false, false, true, true}, {1, false, false, true, true}, {2, false, false, true, true},
        {3, false, false, true, true}, {4, true, true, false, false}, {5, true, true, false, false},
    };
    TestDialog window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The row goes straight into the dialog's constructor rather than through the window's ROM
        // type selector, so the same window serves every case.
        AutoProgramDialog dialog(&window, c.row);
        EXPECT_EQ(dialog.windowTitle(), "Auto program");
        EXPECT_EQ(dialog.EraseBox()->text(), "Erase");
        EXPECT_EQ(dialog.CheckBox()->text(), "Check that the device can take the image");
        EXPECT_EQ(dialog.EraseBox()->isEnabled(), c.eraseEnabled);
        EXPECT_EQ(dialog.EraseBox()->isChecked(), c.eraseChecked);
        EXPECT_EQ(dialog.CheckBox()->isEnabled(), c.checkEnabled);
        EXPECT_EQ(dialog.CheckBox()->isChecked(), c.checkChecked);
        EXPECT_TRUE(dialog.BurnBox()->isChecked());
        EXPECT_FALSE(dialog.BurnBox()->isEnabled());
        EXPECT_TRUE(dialog.VerifyBox()->isChecked());
        dialog.VerifyBox()->setChecked(false);
        // Steps() is read after Verify was unchecked, so verify coming back false shows that it
        // reads the boxes as they stand, not as they opened.
        const AutoProgram::Steps steps = dialog.Steps();
        EXPECT_EQ(steps.erase, c.eraseChecked);
        EXPECT_EQ(steps.check, c.checkChecked);
        EXPECT_FALSE(steps.verify);
    }
}

// Row 5 is chosen so the dialog would offer its Erase step, and an answer of false declines it.
// The empty message log and the idle auto programmer show the command ends right after the dialog.
TEST(SequenceCommands, CancelledAutoProgramSendsNothing) {
    TestDialog dialog;
    dialog.RomTypeSelector()->setCurrentIndex(5);
    bool asked = false;
    dialog.autoProgramAnswer = [&](AutoProgramDialog&) {
        asked = true;
        return false;
    };
    dialog.OnAutoProgram();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(dialog.messages.empty()); // not even a connection attempt
    EXPECT_FALSE(dialog.Session().AutoProgrammer().Running());
}

DifferenceTable ThreeDifferences() {
    DifferenceTable table;
    table.summary = "3 of 256 bytes differ: 3 burnable";
    table.columns = {"Address", "Buffer", "Device", "Burn"};
    for (const std::uint16_t address : {0x0003, 0x0011, 0x00F8}) {
        table.rows.push_back({address, {"x", "5A", "FF", "burnable"}, "line " + std::to_string(address)});
    }
    return table;
}

// current() turns a view cell into an address, assuming eight byte columns after one address
// column. For example, row 2, column 2 gives 2*8+2-1 = 17, which is 0x11. Column 0 of row 2
// therefore maps to 15, just below 0x10.
TEST(SequenceCommands, DifferencesAreHighlightedUntilTheViewIsRebuiltAndF6MovesBetweenThem) {
    TestDialog dialog;
    std::vector<std::uint8_t> bytes(256, 0x00);
    dialog.ShowBuffer(bytes);
    dialog.ShowDifferences(ThreeDifferences());
    // One Differences dialog is recorded. Its four rows are the header followed by the three
    // differences.
    ASSERT_EQ(dialog.differences.size(), 1u);
    EXPECT_EQ(dialog.differences[0].caption, "Differences");
    EXPECT_EQ(dialog.differences[0].summary, "3 of 256 bytes differ: 3 burnable");
    EXPECT_EQ(dialog.differences[0].rows.size(), 4u);
    EXPECT_EQ(dialog.differences[0].rows[0], QStringList({"Address", "Buffer", "Device", "Burn"}));

    const HexViewModel& model = *dialog.BufferModel();
    // BackgroundRole holds the highlight colour only on a listed byte. An unlisted byte and the
    // address column give an invalid QVariant.
    const auto background = [&](std::uint16_t address) {
        return model.data(model.IndexOf(address), Qt::BackgroundRole);
    };
    EXPECT_EQ(background(0x0011).value<QColor>(), HexViewModel::HighlightColor());
    EXPECT_FALSE(background(0x0010).isValid());
    EXPECT_FALSE(model.data(model.index(2, 0), Qt::BackgroundRole).isValid()); // the address column

    QTableView& view = *dialog.BufferView();
    const auto current = [&] {
        const QModelIndex i = view.currentIndex();
        return i.row() * 8 + i.column() - 1;
    };
    DifferenceMarks& marks = *dialog.Marks();
    EXPECT_EQ(marks.NextShortcut()->key(), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(marks.PreviousShortcut()->key(), QKeySequence(Qt::SHIFT | Qt::Key_F6));
    // Next walks the marks in ascending address order and wraps at the end. Three Nexts reach
    // 0xF8, the fourth wraps back to 0x03, and Previous from 0x03 wraps to 0xF8.
    marks.Next();
    EXPECT_EQ(current(), 0x0003);
    marks.Next();
    EXPECT_EQ(current(), 0x0011);
    marks.Next();
    marks.Next();
    EXPECT_EQ(current(), 0x0003); // around the end
    marks.Previous();
    EXPECT_EQ(current(), 0x00F8);
    // From the address column of row 2, Next goes to the first mark after that position, 0x11,
    // rather than restarting at 0x03.
    view.setCurrentIndex(model.index(2, 0)); // the address column of 0x0010: 0x0011 is next
    marks.Next();
    EXPECT_EQ(current(), 0x0011);

    // Showing the buffer again rebuilds the view and drops the marks. The highlight disappears,
    // and Next then leaves the current cell where it is.
    dialog.ShowBuffer(bytes);
    EXPECT_FALSE(background(0x0011).isValid());
    const QModelIndex rebuilt = view.currentIndex();
    marks.Next(); // nothing to go to: the current cell stays
    EXPECT_EQ(view.currentIndex(), rebuilt);
}

// The file name carries the process id so concurrent runs use different files. chooserAnswer
// supplies the path in place of a save dialog, and whileDifferencesShown clicks Save list while
// the dialog is being shown. The file must hold each row's line in table order, each ending in a
// newline. One save-mode chooser and exactly one completion message must be recorded.
TEST(SequenceCommands, SaveListWritesOneDifferenceALine) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("fenro-differences-" + std::to_string(::getpid()) + ".txt"))
                                 .string();
    TestDialog dialog;
    dialog.chooserAnswer = [&](QFileDialog&) { return QString::fromStdString(path); };
    dialog.whileDifferencesShown = [](DifferencesDialog& shown) { shown.SaveButton()->click(); };
    dialog.ShowDifferences(ThreeDifferences());
    std::ifstream file(path);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(text, "line 3\nline 17\nline 248\n");
    ASSERT_EQ(dialog.choosers.size(), 1u);
    EXPECT_EQ(dialog.choosers[0].acceptMode, QFileDialog::AcceptSave);
    ASSERT_EQ(dialog.messages.size(), 1u);
    EXPECT_EQ(dialog.messages[0].text, "File write done!");
    std::filesystem::remove(path);
}

} // namespace
} // namespace fenro::test
