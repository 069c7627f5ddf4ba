// The hex view's context menu: how it opens, Copy, Checksums… and Go to address…; and the File menu with
// Intel HEX, as the window runs them.
#include "TestDialog.h"

#include "app/HexViewMenu.h"
#include "app/HexViewModel.h"
#include "buffer/ImageChecksums.h"
#include "formats/ImageFileCodec.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fenro::test {
namespace {

// The three commands the hex menu adds, in menu order. The last two end in U+2026, so they are
// built with fromUtf8 to match the action texts exactly.
const QStringList kHexMenu{QStringLiteral("Copy"), QString::fromUtf8("Checksums\u2026"),
                           QString::fromUtf8("Go to address\u2026")};

// Each byte is the low eight bits of its own address, so a row's digits can be read off its
// address: row 1 holds 08 to 0F.
std::vector<std::uint8_t> Counting(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i);
    }
    return bytes;
}

TEST(HexViewMenu, OpensOnARightClickAndOnAKeyboardRequestWithItsCommands) {
    TestDialog dialog;
    dialog.show();
    dialog.ShowBuffer(Counting(64));
    QTableView* view = dialog.BufferView();

    // The mouse request goes to the viewport, where a scroll area gets its mouse events, and the
    // keyboard request goes to the view itself.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            view->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view->viewport(), &click);
    // The Menu key, and Shift+F10 passed on by the window, reach the focused view as a keyboard request.
    view->setFocus();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), view->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(view, &key);

    // The dialog records each context menu as its list of action texts, with an empty string for a
    // separator, so two entries mean each request opened a menu.
    ASSERT_EQ(dialog.contextMenus.size(), 2u);
    // The three first, the editing commands after them.
    EXPECT_EQ(dialog.contextMenus[0].mid(0, 3), kHexMenu);
    EXPECT_EQ(dialog.contextMenus[1], dialog.contextMenus[0]);
    EXPECT_EQ(dialog.contextMenus[0].mid(3),
              QStringList({"", "Edit byte", "Undo", "Redo", "Paste", QString::fromUtf8("Fill\u2026"),
                           "Transform", "", QString::fromUtf8("Find\u2026"), "Find next", "Find previous",
                           "Select all", "", "Show text"}));
    // The menu bar gains nothing.
    for (QAction* popup : dialog.MenuBar()->actions()) {
        for (QAction* item : popup->menu()->actions()) {
            EXPECT_FALSE(kHexMenu.contains(item->text()));
        }
    }
}

TEST(HexViewMenu, CopyPutsTheSelectedRowsOnTheClipboardAsShown) {
    TestDialog dialog;
    dialog.ShowBuffer(Counting(20));
    QTableView* view = dialog.BufferView();
    HexViewMenu* menu = dialog.BufferMenu();

    view->setCurrentIndex(dialog.BufferModel()->index(1, 0));
    EXPECT_EQ(menu->SelectedRowsText(), "0008 08 09 0A 0B 0C 0D 0E 0F\n"); // no selection: the current row
    view->clearSelection();
    // Rows 2 and 0 are selected in that order, yet the clipboard lists row 0 first, so copied rows
    // follow their addresses. Row 2 of twenty bytes holds only 16 to 19, and its line ends after
    // 13 with no padding.
    view->selectionModel()->select(dialog.BufferModel()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(dialog.BufferModel()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Clearing first means the check below can pass only if Copy itself wrote the clipboard.
    QApplication::clipboard()->clear();
    menu->CopyAction()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "0000 00 01 02 03 04 05 06 07\n0010 10 11 12 13\n");
}

TEST(HexViewMenu, ChecksumsCoverTheSelectedTypesSizeOfTheBuffer) {
    TestDialog dialog;
    // Bytes() gives a view onto the session's buffer, so the loop writes the buffer that Checksums
    // reads.
    auto bytes = dialog.Session().Buffer().Bytes();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The value wraps modulo 256: byte 20 is 20 * 13 + 1 = 261, which stores as 5.
        bytes[i] = static_cast<std::uint8_t>(i * 13 + 1);
    }
    dialog.RomTypeSelector()->setCurrentIndex(2); // i2716: 2048 bytes
    dialog.BufferMenu()->ChecksumsAction()->trigger();
    // Index -1 leaves no ROM type chosen, and the command then only warns.
    dialog.RomTypeSelector()->setCurrentIndex(-1);
    dialog.BufferMenu()->ChecksumsAction()->trigger();

    ASSERT_EQ(dialog.messages.size(), 2u);
    EXPECT_EQ(dialog.messages[0].caption, "Checksums");
    EXPECT_EQ(dialog.messages[0].icon, QMessageBox::Information);
    // The expected text is the checksum library's output over the i2716's 2048 bytes only, not
    // over the whole buffer; 2048 is 0x800, shown as 0800.
    const std::string expected = ImageChecksums::Of(bytes.first(2048)).Text();
    EXPECT_EQ(dialog.messages[0].text.toStdString(), expected);
    EXPECT_NE(expected.find("Size: 2048 bytes (0800)"), std::string::npos);
    EXPECT_EQ(dialog.messages[1].text, "Unsupported Device!");
    EXPECT_EQ(dialog.messages[1].icon, QMessageBox::Warning);
}

// Go to address… makes the byte's own cell the current one, in view, so two hex digits typed next
// overwrite that byte at once.
TEST(HexViewMenu, GoToAddressGoesToTheByteReadyForTyping) {
    TestDialog dialog;
    dialog.show();
    dialog.ShowBuffer(Counting(8192));
    QTableView* view = dialog.BufferView();
    HexViewMenu* menu = dialog.BufferMenu();
    QString typed;
    // The lambda answers with whatever typed holds when the action fires, and it captures by
    // reference, so each assignment in the loop is seen.
    menu->SetAddressPrompt([&typed] { return std::optional<QString>(typed); });

    // Input is read as hexadecimal with or without 0x, in any case, with outer spaces ignored. For
    // example, "105" is byte 261, in row 32, column 6. 0x1FFF, the last of 8192 bytes, must be
    // scrolled to.
    for (const auto& [text, address] :
         {std::pair<QString, std::size_t>{"105", 0x105}, {" 0x1ffF ", 0x1FFF}, {"0", 0}, {"1F3", 0x1F3}}) {
        SCOPED_TRACE(text.toStdString());
        typed = text;
        menu->GoToAddressAction()->trigger();
        EXPECT_EQ(dialog.BufferModel()->AddressOf(view->currentIndex()), std::optional<std::size_t>(address));
        EXPECT_EQ(view->selectionModel()->selectedIndexes(), QModelIndexList{view->currentIndex()});
        EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(view->currentIndex())));
    }
    EXPECT_TRUE(dialog.messages.empty());
    // The last jump left the cursor at 0x1F3, and two digits write 0xAB there and move it to
    // 0x1F4. The refused inputs below must leave it there.
    QTest::keyClicks(view, QStringLiteral("ab"));
    EXPECT_EQ(dialog.Session().Buffer().Bytes()[0x1F3], 0xAB);

    // "zz" is not hexadecimal, the empty answer holds no address, and 2000 is 8192, one past the
    // last byte; each is refused with a message.
    for (const QString& bad : {QString("zz"), QString(""), QString("2000")}) {
        typed = bad;
        menu->GoToAddressAction()->trigger();
        EXPECT_EQ(dialog.BufferModel()->AddressOf(view->currentIndex()), std::optional<std::size_t>(0x1F4))
            << bad.toStdString();
    }
    ASSERT_EQ(dialog.messages.size(), 3u);
    EXPECT_EQ(dialog.messages[0].caption, "Go to address");
    EXPECT_EQ(dialog.messages[2].text, "No row of the view holds address 2000.");

    menu->SetAddressPrompt([] { return std::nullopt; }); // cancelled: nothing happens
    menu->GoToAddressAction()->trigger();
    EXPECT_EQ(dialog.messages.size(), 3u);
}

TEST(HexViewMenu, WriteFromBufferWithAHexNameWritesIntelHexThatReadsBack) {
    TestDialog dialog;
    // mkdtemp overwrites the trailing XXXXXX in place, so it gets a writable copy, and the created
    // folder's name ends up in pattern.
    const std::string folder = (std::filesystem::temp_directory_path() / "fenro-hexmenu-XXXXXX").string();
    std::string pattern = folder;
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const QString path = QString::fromStdString(pattern + "/dump.hex");
    auto bytes = dialog.Session().Buffer().Bytes();
    // Byte i is 255 - i, so the first byte reads FF after the read-back.
    for (std::size_t i = 0; i < 256; ++i) {
        bytes[i] = static_cast<std::uint8_t>(255 - i);
    }
    const std::vector<std::uint8_t> image(bytes.begin(), bytes.begin() + 256);
    // The file chooser answers with this path without showing a dialog, for the write and the read
    // alike.
    dialog.chooserAnswer = [&path](QFileDialog&) { return std::optional<QString>(path); };

    dialog.OnWriteFromBuffer(); // K556RT4: 256 bytes
    std::ifstream in(path.toStdString(), std::ios::binary);
    const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in),
                                            std::istreambuf_iterator<char>()};
    EXPECT_EQ(ImageFileCodec::Detect(written), ImageFormat::IntelHex);

    // Zeroing the whole buffer means only the read can bring the 256 bytes back.
    std::fill(bytes.begin(), bytes.end(), 0x00);
    dialog.OnReadToBuffer();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 256), image);
    EXPECT_EQ(dialog.BufferModel()->ByteCount(), 256u);
    EXPECT_EQ(dialog.BufferModel()->data(dialog.BufferModel()->index(0, 1)).toString(), "FF");
    // The write's completion is the only message, so the read raised none; the caption is the
    // file's name.
    ASSERT_EQ(dialog.messages.size(), 1u);
    EXPECT_EQ(dialog.messages[0].text, "File write done!");
    EXPECT_EQ(dialog.messages[0].caption, "dump.hex");
    std::filesystem::remove_all(pattern);
}

} // namespace
} // namespace fenro::test
