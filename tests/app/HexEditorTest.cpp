// Editing in the hex view, as the window runs it on the offscreen platform: typing, undo and redo, paste,
// fill, transforms, find, the text column, the unsaved-edits question and split and merge.
#include "TestDialog.h"

#include "app/HexCellDelegate.h"
#include "app/HexEditor.h"
#include "app/HexViewMenu.h"
#include "app/HexViewModel.h"
#include "app/ImageSplitCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fenro::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Byte i holds i, so each cell's text names its own address, for example 0x0A at address 10.
Bytes Counting(std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i);
    }
    return bytes;
}

// The window with bytes loaded into the buffer and shown, as a read or a file load leaves it.
struct Editing {
    TestDialog dialog;
    QTableView* view = dialog.BufferView();
    HexViewModel* model = dialog.BufferModel();
    HexEditor* editor = dialog.BufferEditor();

    explicit Editing(const Bytes& bytes, bool active = false) {
        // When active is false, the window is never shown. Tests that type through QTest or call
        // the editor directly work without it.
        if (active) { // keyboard shortcuts need the focus in an active window
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            view->setFocus();
        }
        // Copies into the start of the buffer and shows only that many bytes, so the view has
        // exactly bytes.size() cells.
        std::copy(bytes.begin(), bytes.end(), dialog.Session().Buffer().Bytes().begin());
        dialog.ShowBuffer(dialog.Session().Buffer().Bytes().first(bytes.size()));
    }
    std::uint8_t Byte(std::size_t address) {
        // Reads the byte from the session's buffer, not from the view, so a test sees what an
        // operation would use.
        return dialog.Session().Buffer()[static_cast<std::uint16_t>(address)];
    }
    QString Cell(std::size_t address) const { return model->data(model->IndexOf(address)).toString(); }
    // Gives 9999 when the current index is not a byte cell.
    std::size_t Current() const { return model->AddressOf(view->currentIndex()).value_or(9999); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(view, Qt::Key(key), modifiers);
    }
    Bytes Shown() const { return Bytes(model->Bytes().begin(), model->Bytes().end()); }
};

TEST(HexEditor, TypedDigitsStoreTheByteInBufferAndCellAndMoveOn) {
    Editing e(Counting(16));
    e.view->setCurrentIndex(e.model->IndexOf(6));
    // Lowercase digits are accepted and stored. The cell shows them in uppercase, and the cursor
    // moves to the next address.
    QTest::keyClicks(e.view, "5a");
    EXPECT_EQ(e.Byte(6), 0x5A);
    EXPECT_EQ(e.Cell(6), "5A");
    EXPECT_EQ(e.Current(), 7u);
    // Address 7 is the last cell of an 8-byte row, so the cursor wraps to address 8 on the next
    // row.
    QTest::keyClicks(e.view, "C3"); // column 07: on to the next row
    EXPECT_EQ(e.Byte(7), 0xC3);
    EXPECT_EQ(e.Current(), 8u);
    // The tooltip shows 0x5A in hex, decimal, binary and as a character.
    EXPECT_EQ(e.model->data(e.model->IndexOf(6), Qt::ToolTipRole).toString(),
              "0x0006: 5A = 90 = 0101 1010 'Z'");
    // A background is set only on edited bytes. Byte 7 was typed and byte 5 was not.
    EXPECT_TRUE(e.model->data(e.model->IndexOf(7), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(e.model->data(e.model->IndexOf(5), Qt::BackgroundRole).isValid());

    // Characters that are not hex digits neither open an editor nor move the cursor.
    QTest::keyClicks(e.view, "gz-"); // refused: nothing opens, nothing moves
    EXPECT_EQ(e.editor->Delegate().OpenEditor(), nullptr);
    EXPECT_EQ(e.Current(), 8u);
    // One digit opens the editor. Escape then discards it, and byte 8 keeps its value of 8.
    QTest::keyClicks(e.view, "7");
    ASSERT_NE(e.editor->Delegate().OpenEditor(), nullptr);
    e.Key(Qt::Key_Escape);
    EXPECT_EQ(e.editor->Delegate().OpenEditor(), nullptr);
    EXPECT_EQ(e.Byte(8), 8);
    e.Key(Qt::Key_Return); // opens the editor; one digit and Enter store it
    QTest::keyClicks(e.view, "e");
    e.Key(Qt::Key_Return);
    EXPECT_EQ(e.Byte(8), 0x0E);
    EXPECT_EQ(e.Cell(8), "0E");

    // With editing off, typed digits change nothing and paste and undo are greyed. Find, which
    // does not write, stays enabled.
    e.editor->SetEditingEnabled(false); // an operation runs
    QTest::keyClicks(e.view, "ff");
    EXPECT_EQ(e.Byte(8), 0x0E);
    EXPECT_FALSE(e.editor->PasteAction()->isEnabled());
    EXPECT_FALSE(e.editor->UndoAction()->isEnabled());
    EXPECT_TRUE(e.editor->FindAction()->isEnabled());
}

// Four edits are made: a typed byte, a fill of two bytes, an invert of that selection, and a
// nibble swap over all bytes. Four Ctrl+Z restore the original, and four redos restore the result.
TEST(HexEditor, UndoAndRedoEveryEditPasteFillAndTransformByTheirKeys) {
    Editing e(Counting(16), true);
    const Bytes original = Counting(16);
    e.view->setCurrentIndex(e.model->IndexOf(0));
    QTest::keyClicks(e.view, "5A");
    e.editor->SelectBytes(2, 2);
    e.editor->SetPrompts({[] { return QString("ee"); }, {}});
    e.editor->FillAction()->trigger();
    e.editor->TransformAction(ByteTransform::InvertBits)->trigger();
    e.view->selectionModel()->clearSelection(); // nothing selected: all shown bytes
    e.editor->TransformAction(ByteTransform::SwapNibbles)->trigger();
    // Byte 0 goes 0x5A to 0xA5 after the swap. Bytes 2 and 3 go 0xEE, then inverted to 0x11, then
    // swapped to 0x11. Byte 1 goes 0x01 to 0x10, and byte 4 goes 0x04 to 0x40.
    Bytes expected{0xA5, 0x10, 0x11, 0x11, 0x40, 0x50, 0x60, 0x70,
                   0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0};
    EXPECT_EQ(e.Shown(), expected);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), e.dialog.Session().Buffer().Bytes().begin()));

    for (int i = 0; i < 4; ++i) {
        e.Key(Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_EQ(e.Shown(), original);
    EXPECT_EQ(e.Byte(0), 0x00);
    EXPECT_FALSE(e.model->data(e.model->IndexOf(0), Qt::BackgroundRole).isValid());
    // Both Ctrl+Shift+Z and Ctrl+Y redo. The four presses redo all four edits, after which redo is
    // greyed.
    e.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    e.Key(Qt::Key_Y, Qt::ControlModifier);
    e.Key(Qt::Key_Y, Qt::ControlModifier);
    e.Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.Shown(), expected);
    EXPECT_FALSE(e.editor->RedoAction()->isEnabled());

    // A rebuilt view starts a new history.
    e.dialog.ShowBuffer(e.dialog.Session().Buffer().Bytes().first(16));
    EXPECT_FALSE(e.editor->UndoAction()->isEnabled());
    EXPECT_FALSE(e.model->data(e.model->IndexOf(0), Qt::BackgroundRole).isValid());
}

TEST(HexEditor, CopyAndPasteOfRowsCellsAndFreeHexText) {
    Editing e(Counting(20), true);
    HexViewMenu* menu = e.dialog.BufferMenu();
    e.editor->SelectBytes(3, 3);
    QApplication::clipboard()->clear();
    e.Key(Qt::Key_C, Qt::ControlModifier);
    // Copied bytes are hex pairs separated by single spaces.
    EXPECT_EQ(QApplication::clipboard()->text(), "03 04 05");
    // Shift+arrows select a run of addresses across rows, not a rectangle.
    e.view->setCurrentIndex(e.model->IndexOf(6));
    // Three Shift+Right moves take the selection from 6 to 9. Shift+Down then reaches 17, a span
    // of twelve addresses.
    for (int i = 0; i < 3; ++i) {
        e.Key(Qt::Key_Right, Qt::ShiftModifier);
    }
    e.Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(menu->CopiedText(), "06 07 08 09 0A 0B 0C 0D 0E 0F 10 11");
    // Ctrl+A selects all twenty bytes. Whole rows are copied with their address in front, and the
    // last row holds only four bytes.
    e.Key(Qt::Key_A, Qt::ControlModifier); // whole rows keep the row format
    EXPECT_EQ(menu->CopiedText(),
              "0000 00 01 02 03 04 05 06 07\n0008 08 09 0A 0B 0C 0D 0E 0F\n0010 10 11 12 13\n");

    // The Copy format over row 0008.
    e.view->clearSelection();
    // Row 0 is copied with its address. Pasting it at address 8 writes only the eight data bytes,
    // not the address 0000, and the pasted span stays selected.
    e.editor->SelectBytes(0, 8);
    menu->CopyAction()->trigger();
    e.editor->SelectBytes(8, 1);
    e.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.Shown(), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19}));
    EXPECT_EQ(e.editor->SelectedRanges().size(), 1u);
    EXPECT_EQ(e.editor->SelectedRanges()[0].count, 8u);

    // What lies past the shown bytes is left out and said.
    e.editor->SelectBytes(18, 1);
    // The text uses a 0x prefix, a comma and CRLF. Of three bytes pasted at 18, only 18 and 19 are
    // shown, so the third is dropped and byte 20 keeps its 0.
    e.editor->PasteText("0x0A, 0x1b\r\n2C");
    EXPECT_EQ(e.Byte(18), 0x0A);
    EXPECT_EQ(e.Byte(19), 0x1B);
    EXPECT_EQ(e.Byte(20), 0x00);
    ASSERT_EQ(e.dialog.messages.size(), 1u);
    EXPECT_EQ(e.dialog.messages[0].text,
              "1 of the 3 bytes pasted lie past the shown bytes and were left out.");
    EXPECT_EQ(e.dialog.messages[0].caption, "Paste");

    const Bytes before = e.Shown();
    // One token that is not a hex byte makes the whole paste fail, leaving nothing changed and a
    // box naming the token and its line.
    e.editor->PasteText("01 02 xyz");
    EXPECT_EQ(e.Shown(), before);
    ASSERT_EQ(e.dialog.messages.size(), 2u);
    EXPECT_EQ(e.dialog.messages[1].text,
              "The clipboard holds no hexadecimal bytes to paste: not a hexadecimal byte: 'xyz' on line 1.");
}

// The pattern sits at 5, 30 and 50. F3 finds the next match and Shift+F3 the previous one, and
// each found span is selected.
TEST(HexEditor, FindSelectsTheFoundBytesForwardAndBackward) {
    Bytes bytes(64, 0x00);
    for (const std::size_t at : {5u, 30u, 50u}) {
        bytes[at] = 'R';
        bytes[at + 1] = 'T';
        bytes[at + 2] = '4';
    }
    Editing e(bytes, true);
    std::optional<FindDialog::Query> answer = FindDialog::Query{"52 54 34", true};
    e.editor->SetPrompts({{}, [&](const FindDialog::Query&) { return answer; }});
    e.view->setCurrentIndex(e.model->IndexOf(0));
    e.Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(e.Current(), 5u);
    ASSERT_EQ(e.editor->SelectedRanges().size(), 1u);
    EXPECT_EQ(e.editor->SelectedRanges()[0].address, 5u);
    EXPECT_EQ(e.editor->SelectedRanges()[0].count, 3u);
    e.Key(Qt::Key_F3);
    EXPECT_EQ(e.Current(), 30u);
    e.Key(Qt::Key_F3);
    EXPECT_EQ(e.Current(), 50u);
    e.Key(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(e.Current(), 30u);
    EXPECT_TRUE(e.dialog.messages.empty());
    // From 30, F3 finds 50, and the next F3 finds nothing. This shows one "Not found." box and
    // leaves the cursor on 50.
    e.Key(Qt::Key_F3);
    e.Key(Qt::Key_F3);
    ASSERT_EQ(e.dialog.messages.size(), 1u);
    EXPECT_EQ(e.dialog.messages[0].text, "Not found.");
    EXPECT_EQ(e.Current(), 50u);

    // The search runs as text from the selected cell at 6. The match at 5 starts before that cell,
    // so the next one found is at 30.
    answer = FindDialog::Query{"RT4", false}; // as text, from the current cell on
    e.editor->SelectBytes(6, 1);
    e.editor->FindAction()->trigger();
    EXPECT_EQ(e.Current(), 30u);
}

TEST(HexEditor, TextColumnShowsAndOverwritesTheRowAndIsRemembered) {
    QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).remove(HexEditor::kShowTextKey);
    {
        Editing e(Bytes{'A', 'B', 0x00, 'D', 0x7F, 'F', 'G', 'H', 'I'});
        // Without the text column there are nine columns, the ninth of them the row address, as
        // the shown counts bear out. The text column makes ten.
        EXPECT_EQ(e.model->columnCount(), 9); // off at first
        e.editor->ShowTextAction()->trigger();
        ASSERT_EQ(e.model->columnCount(), 10);
        EXPECT_EQ(e.model->headerData(9, Qt::Horizontal).toString(), "Text");
        // 0x00 and 0x7F are shown as '.', and the second row holds only 'I'.
        EXPECT_EQ(e.model->data(e.model->index(0, 9)).toString(), "AB.D.FGH");
        EXPECT_EQ(e.model->data(e.model->index(1, 9)).toString(), "I");
        e.view->setCurrentIndex(e.model->index(0, 9));
        // Typing in the text column opens an editor on the row's text and overwrites from the
        // first character.
        QTest::keyClicks(e.view, "xy"); // over 'A' and 'B'
        ASSERT_NE(e.editor->Delegate().OpenEditor(), nullptr);
        EXPECT_EQ(e.editor->Delegate().OpenEditor()->text(), "xy.D.FGH");
        e.Key(Qt::Key_Return);
        // Characters that stayed '.' write nothing, so 0x00 and 0x7F keep their values.
        EXPECT_EQ(e.Shown(), (Bytes{'x', 'y', 0x00, 'D', 0x7F, 'F', 'G', 'H', 'I'})); // '.' kept its bytes
    }
    // The column's on state was stored in the settings, so a new window starts with it on.
    Editing again(Counting(8));
    EXPECT_EQ(again.model->columnCount(), 10);
    EXPECT_TRUE(again.editor->ShowTextAction()->isChecked());
    again.editor->ShowTextAction()->trigger();
    EXPECT_EQ(again.model->columnCount(), 9);
}

// Read file, read device, blank check and close each ask first once the buffer has an edit. A No
// answer keeps the edited byte and the view, and no chooser opens.
TEST(HexEditor, UnsavedEditsAreAskedAboutOnlyAfterAnEditAndNoKeepsBufferAndView) {
    Editing e(Counting(16));
    int choosers = 0;
    e.dialog.chooserAnswer = [&](QFileDialog&) -> std::optional<QString> {
        ++choosers;
        return std::nullopt;
    };
    e.dialog.OnReadToBuffer(); // no edit: straight to the file chooser
    EXPECT_TRUE(e.dialog.messages.empty());
    EXPECT_EQ(choosers, 1);

    e.view->setCurrentIndex(e.model->IndexOf(0));
    QTest::keyClicks(e.view, "99");
    // Four No answers, one each for the three commands and the close.
    e.dialog.messageClicks = {QMessageBox::No, QMessageBox::No, QMessageBox::No, QMessageBox::No};
    e.dialog.OnReadToBuffer();
    e.dialog.OnReadDevice();
    e.dialog.OnBlankCheck();
    e.dialog.show();
    e.dialog.close();
    ASSERT_EQ(e.dialog.messages.size(), 4u);
    for (const auto& message : e.dialog.messages) {
        EXPECT_EQ(message.text, "The buffer has changes that are not saved. Discard them?");
        EXPECT_EQ(message.caption, "Fenro");
        EXPECT_EQ(message.buttons, QMessageBox::Yes | QMessageBox::No);
    }
    EXPECT_EQ(choosers, 1);
    EXPECT_TRUE(e.dialog.isVisible());
    EXPECT_EQ(e.Byte(0), 0x99);
    EXPECT_EQ(e.Cell(0), "99");
    EXPECT_EQ(e.model->ByteCount(), 16u);

    // Written to a file: nothing unsaved any more.
    const std::string folder = (std::filesystem::temp_directory_path() / "fenro-edit-XXXXXX").string();
    std::string path = folder;
    ASSERT_NE(::mkdtemp(path.data()), nullptr);
    // Selects the K556RT4 type, so the write stores 256 bytes, more than the 16 shown. Writing
    // clears the unsaved state.
    e.dialog.RomTypeSelector()->setCurrentIndex(0); // K556RT4: 256 bytes, more than the 16 shown
    e.dialog.chooserAnswer = [&](QFileDialog&) {
        return std::optional<QString>(QString::fromStdString(path + "/a.bin"));
    };
    e.dialog.OnWriteFromBuffer();
    EXPECT_FALSE(e.editor->HasUnsavedEdits());
    e.dialog.messages.clear();
    // Without unsaved edits the read goes ahead, so none of the boxes asks about the buffer.
    e.dialog.OnReadDevice(); // no question; the read starts (and finds no port)
    EXPECT_TRUE(std::none_of(e.dialog.messages.begin(), e.dialog.messages.end(),
                             [](const auto& m) { return m.text.startsWith("The buffer has changes"); }));
    std::filesystem::remove_all(path);
}

TEST(HexEditor, SplitAndMergeImagesFromTheToolsMenu) {
    Editing e(Bytes{0x12, 0xAB, 0x5A, 0xF0});
    QMenu* tools = e.dialog.MenuBar()->actions()[1]->menu();
    QStringList texts;
    for (QAction* action : tools->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    // Takes every entry after "ReScan Serial Ports", with separators written as "-".
    EXPECT_EQ(texts.mid(texts.indexOf("ReScan Serial Ports") + 1),
              QStringList({"-", QString::fromUtf8("Operation log\u2026"), "Fast pace", "Check before burning",
                           "Verify after burning", "-", QString::fromUtf8("Split image\u2026"),
                           QString::fromUtf8("Merge images\u2026")}));

    std::string folder = (std::filesystem::temp_directory_path() / "fenro-split-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const QString dir = QString::fromStdString(folder) + "/";
    const auto read = [](const QString& path) {
        std::ifstream in(path.toStdString(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // A nibble split puts each byte's low four bits in one file and its high four bits in the
    // other. 0x12 becomes 0x02 and 0x01.
    SplitMergeDialog::Request request{SplitKind::Nibbles, dir + "low.bin", dir + "high.bin"};
    e.dialog.ImageSplit()->SetPrompt([&](SplitMergeDialog::Mode) { return std::optional(request); });
    e.dialog.ImageSplit()->SplitAction()->trigger();
    EXPECT_EQ(read(dir + "low.bin"), (Bytes{0x02, 0x0B, 0x0A, 0x00}));
    EXPECT_EQ(read(dir + "high.bin"), (Bytes{0x01, 0x0A, 0x05, 0x0F}));

    // Merged into the buffer after a clear view, and shown.
    e.dialog.ClearBufferView();
    // Merging the two parts after the view was cleared gives back the original four bytes.
    e.dialog.ImageSplit()->MergeAction()->trigger();
    EXPECT_EQ(e.Shown(), (Bytes{0x12, 0xAB, 0x5A, 0xF0}));
    EXPECT_EQ(e.Byte(3), 0xF0);

    // Parts of different sizes: a box naming both, buffer and view as they were.
    std::ofstream((dir + "short.bin").toStdString(), std::ios::binary) << "x";
    // Four bytes and one byte cannot be merged. The box names both sizes, and the buffer and view
    // are left as they were.
    request = {SplitKind::Bytes, dir + "low.bin", dir + "short.bin"};
    e.dialog.messages.clear();
    e.dialog.ImageSplit()->MergeAction()->trigger();
    ASSERT_EQ(e.dialog.messages.size(), 1u);
    EXPECT_EQ(e.dialog.messages[0].caption, "Merge images");
    EXPECT_TRUE(e.dialog.messages[0].text.contains("low.bin has 4 bytes") &&
                e.dialog.messages[0].text.contains("short.bin has 1 bytes"));
    EXPECT_EQ(e.Shown(), (Bytes{0x12, 0xAB, 0x5A, 0xF0}));

    // Nibbles with high bits set (a 4-bit chip's floating data lines): the image from the low ones, then a
    // box saying how many high ones were dropped.
    std::ofstream((dir + "noisy.bin").toStdString(), std::ios::binary) << std::string("\xF2\x0B\xAA\x00", 4);
    // 0xF2 and 0xAA have their high nibbles set. Their low nibbles 2, B, A and 0, joined with
    // high.bin, still give 12 AB 5A F0, and the box counts two bytes dropped.
    request = {SplitKind::Nibbles, dir + "noisy.bin", dir + "high.bin"};
    e.dialog.messages.clear();
    e.dialog.ClearBufferView();
    e.dialog.ImageSplit()->MergeAction()->trigger();
    EXPECT_EQ(e.Shown(), (Bytes{0x12, 0xAB, 0x5A, 0xF0}));
    ASSERT_EQ(e.dialog.messages.size(), 1u);
    EXPECT_EQ(e.dialog.messages[0].caption, "Merge images");
    EXPECT_EQ(e.dialog.messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(e.dialog.messages[0].text,
              "dropped the high nibbles of 2 bytes; a nibble merge takes only the low "
              "four bits of each part's bytes");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace fenro::test
