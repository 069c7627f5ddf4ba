// Recent files, the last folder, dropped files, the burn's check and verify settings, the operation log
// window and the Russian menus.
#include "TestDialog.h"

#include "app/HexViewModel.h"
#include "app/OperationLogWindow.h"
#include "app/RecentFiles.h"
#include "texts/UiLanguage.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>

namespace fenro::test {
namespace {

// Each test starts from empty settings and gets a fresh temporary folder for the files it makes.
class DesktopComfortTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the stored settings so every test sees first-run defaults, with no recent files
        // and no last folder.
        QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).clear();
        ASSERT_TRUE(dir.isValid());
    }

    // The default content is three bytes. The tests rely on this when a read leaves ByteCount at
    // 3.
    QString MakeFile(const QString& name, const std::string& bytes = "\x01\x02\x03") {
        const QString path = dir.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }

    static QMenu* RecentMenu(const TestDialog& dialog) { return dialog.RecentFilesAction()->menu(); }
    // Reads each entry's data(), which holds the full path, rather than its menu text.
    static QStringList RecentEntries(const TestDialog& dialog) {
        QStringList texts;
        for (QAction* action : RecentMenu(dialog)->actions()) {
            texts << action->data().toString();
        }
        return texts;
    }

    QTemporaryDir dir;
};

// Reads ten files, then the sixth one again. Only eight entries are kept, the latest first, and a
// new dialog reads the same list back from the settings.
TEST_F(DesktopComfortTest, RecentFilesKeepTheLastEightMostRecentFirstAcrossRuns) {
    QStringList files;
    for (int i = 0; i < 10; ++i) {
        files << MakeFile(QStringLiteral("image%1.bin").arg(i));
    }
    {
        TestDialog dialog;
        // With nothing read yet, the menu holds one disabled placeholder entry.
        EXPECT_EQ(RecentMenu(dialog)->actions().size(), 1);
        EXPECT_FALSE(RecentMenu(dialog)->actions().front()->isEnabled()) << "the empty list says so";
        for (const QString& file : files) {
            dialog.ReadGivenFile(file);
        }
        dialog.ReadGivenFile(files[5]); // read again: to the top, listed once
        // Reading 0 to 9 leaves 9 first. Reading 5 again moves it to the top without a second
        // entry. The limit of eight then drops 1 and 0.
        const QStringList expected{files[5], files[9], files[8], files[7],
                                   files[6], files[4], files[3], files[2]};
        EXPECT_EQ(dialog.Recent().Files(), expected);
        EXPECT_EQ(RecentEntries(dialog), expected);

        // Written files count too; choosing an entry reads it.
        dialog.chooserAnswer = [&](QFileDialog&) { return std::optional<QString>(dir.filePath("out.bin")); };
        // The chooser answers out.bin, so a write from the buffer also puts its file at the top.
        dialog.OnWriteFromBuffer();
        EXPECT_EQ(dialog.Recent().Files().front(), dir.filePath("out.bin"));
        // Entry 0 is now out.bin, so entry 1 is files[5]. Triggering it reads that file, which
        // moves it back to the top and loads its three bytes.
        RecentMenu(dialog)->actions().at(1)->trigger();
        EXPECT_EQ(dialog.Recent().Files().front(), files[5]);
        EXPECT_EQ(dialog.BufferModel()->ByteCount(), 3u);
    }
    TestDialog again;
    // The list is saved when the window goes, so a new dialog starts with a full list of kMax
    // entries.
    EXPECT_EQ(again.Recent().Files().size(), RecentFiles::kMax);
    EXPECT_EQ(again.Recent().Files().front(), files[5]);
}

// The file is removed after it was listed. Choosing its entry shows the same box as any failed
// open, and the entry leaves the list.
TEST_F(DesktopComfortTest, AGoneRecentFileGetsTheOpenFailureBoxAndLeavesTheList) {
    const QString file = MakeFile(QStringLiteral("gone.bin"));
    TestDialog dialog;
    dialog.ReadGivenFile(file);
    ASSERT_EQ(dialog.Recent().Files(), QStringList{file});
    QFile::remove(file);
    RecentMenu(dialog)->actions().front()->trigger();
    ASSERT_EQ(dialog.messages.size(), 1u);
    EXPECT_EQ(dialog.messages[0].text, QStringLiteral("Can't open source file!"));
    EXPECT_EQ(dialog.messages[0].caption, QStringLiteral("Read File"));
    EXPECT_TRUE(dialog.Recent().Files().isEmpty());
}

TEST_F(DesktopComfortTest, GarbageSettingsGiveDefaults) {
    QSettings settings(QStringLiteral("Fenro"), QStringLiteral("Fenro"));
    // An empty entry and a relative path are both rejected on load.
    settings.setValue(QStringLiteral("RecentFiles"), QStringList{QString(), QStringLiteral("relative.bin")});
    settings.setValue(QStringLiteral("LastFolder"), QStringLiteral("/nonexistent/fenro/folder"));
    settings.sync();
    TestDialog dialog;
    EXPECT_TRUE(dialog.Recent().Files().isEmpty());
    dialog.OnReadToBuffer();
    ASSERT_EQ(dialog.choosers.size(), 1u);
    // A stored folder that does not exist falls back to the current folder.
    EXPECT_EQ(dialog.choosers[0].directory, QDir::currentPath());
}

// Tools > "Check before burning" and "Verify after burning": on at first start, each remembered on its own,
// and on again when the settings hold something this version does not know.
TEST_F(DesktopComfortTest, BurnChecksAreOnAtFirstStartAndRemembered) {
    {
        TestDialog first;
        ASSERT_TRUE(first.CheckBeforeBurningAction()->isCheckable());
        EXPECT_TRUE(first.CheckBeforeBurningAction()->isChecked());
        EXPECT_TRUE(first.VerifyAfterBurningAction()->isChecked());
        // Turns verify off. The next dialog reads it back as off while check stays on, so each
        // setting is stored on its own.
        first.VerifyAfterBurningAction()->trigger();
    }
    {
        TestDialog second;
        EXPECT_TRUE(second.CheckBeforeBurningAction()->isChecked());
        EXPECT_FALSE(second.VerifyAfterBurningAction()->isChecked());
        second.CheckBeforeBurningAction()->trigger();
    }
    // A value that is not a boolean makes verify fall back to on. Check keeps the off it got from
    // the second dialog.
    QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro"))
        .setValue(QStringLiteral("VerifyAfterBurning"), QStringLiteral("maybe"));
    {
        TestDialog third;
        EXPECT_FALSE(third.CheckBeforeBurningAction()->isChecked());
        EXPECT_TRUE(third.VerifyAfterBurningAction()->isChecked());
    }
    QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).clear(); // the next tests start with both on
}

// Each chooser a command opens is recorded with its starting folder. A file chosen in one command
// sets the folder for the next, even in a different command.
TEST_F(DesktopComfortTest, EveryChooserStartsInTheFolderLastUsed) {
    TestDialog dialog;
    dialog.OnReadToBuffer();
    ASSERT_EQ(dialog.choosers.size(), 1u);
    EXPECT_EQ(dialog.choosers[0].directory, QDir::currentPath()) << "first run: the current folder";

    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    const QString chosen = MakeFile(QStringLiteral("sub/a.bin"));
    dialog.chooserAnswer = [&](QFileDialog&) { return std::optional<QString>(chosen); };
    dialog.OnReadToBuffer();
    dialog.chooserAnswer = nullptr;
    dialog.OnBinToText(); // another command's chooser
    // The three choosers are the first read, the read that picked sub/a.bin, and bin-to-text.
    ASSERT_EQ(dialog.choosers.size(), 3u);
    EXPECT_EQ(dialog.choosers[2].directory, dir.filePath(QStringLiteral("sub")));
}

// The choosers start on the filter last used, so a file just saved as Intel HEX is listed by the next
// "Read to Buffer"; also when the name was typed under another filter. A chooser without that filter, and
// the first run, start on the first one.
TEST_F(DesktopComfortTest, ChoosersStartOnTheFilterLastUsed) {
    const QString intelHex = QStringLiteral("Intel HEX (*.hex *.ihx *.ihex)");
    TestDialog dialog;
    dialog.OnReadToBuffer();
    ASSERT_EQ(dialog.choosers.size(), 1u);
    // With no filter remembered, the chooser starts on its first filter.
    EXPECT_EQ(dialog.choosers[0].selectedFilter, QStringLiteral("Binary Files (*.bin)")) << "first run";

    // Saving under the Intel HEX filter makes it the filter remembered.
    dialog.chooserAnswer = [&](QFileDialog& chooser) {
        chooser.selectNameFilter(intelHex);
        return std::optional<QString>(dir.filePath(QStringLiteral("fw.hex")));
    };
    dialog.OnWriteFromBuffer();
    dialog.chooserAnswer = nullptr;
    dialog.OnReadToBuffer();
    ASSERT_EQ(dialog.choosers.size(), 3u);
    EXPECT_EQ(dialog.choosers[2].selectedFilter, intelHex);
    dialog.OnWriteFromBuffer();
    EXPECT_EQ(dialog.choosers[3].selectedFilter, intelHex);
    // With Intel HEX selected, a name typed without an extension gets .hex.
    EXPECT_EQ(dialog.choosers[3].defaultSuffix, QStringLiteral("hex")) << "a typed name gets .hex";
    dialog.OnTextToBin();
    // The text-to-bin chooser does not list Intel HEX, so it starts on its own first filter.
    EXPECT_EQ(dialog.choosers[4].selectedFilter, QStringLiteral("Text Files (*.txt)")) << "not listed there";

    // A name typed with its own extension under the shown filter: next time the filter that lists it.
    dialog.chooserAnswer = [&](QFileDialog& chooser) {
        // The shown filter is BIN, but the name ends in .s19. What is remembered is the filter
        // that lists that extension, and it holds across runs.
        chooser.selectNameFilter(QStringLiteral("BIN Files (*.bin)"));
        return std::optional<QString>(dir.filePath(QStringLiteral("fw.s19")));
    };
    dialog.OnWriteFromBuffer();
    dialog.chooserAnswer = nullptr;
    TestDialog nextRun;
    nextRun.OnReadToBuffer();
    ASSERT_EQ(nextRun.choosers.size(), 1u);
    EXPECT_EQ(nextRun.choosers[0].selectedFilter, QStringLiteral("S-record (*.s19 *.srec *.mot)"));
}

// A drop with exactly one file reads it. Two files or a folder are refused with a box, and nothing
// is read or added to the recent list.
TEST_F(DesktopComfortTest, DropOfOneFileReadsItSeveralOrAFolderAreRefused) {
    const QString a = MakeFile(QStringLiteral("a.bin"), "\xAA\xBB");
    const QString b = MakeFile(QStringLiteral("b.bin"));
    struct Case {
        const char* name;
        QList<QUrl> urls;
        const char* refusal;
    };
    const Case cases[] = {
        {"one file", {QUrl::fromLocalFile(a)}, nullptr},
        {"two files",
         {QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)},
         "Only one file can be read into the buffer at a time."},
        {"a folder",
         {QUrl::fromLocalFile(dir.path())},
         "A folder cannot be read into the buffer: drop an image file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are cleared on each case so the recent-list check starts empty.
        QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).clear();
        TestDialog dialog;
        QMimeData data;
        data.setUrls(c.urls);
        dialog.DropFiles(data);
        if (c.refusal == nullptr) {
            EXPECT_TRUE(dialog.messages.empty());
            // a.bin holds two bytes, and the first one is 0xAA.
            EXPECT_EQ(dialog.BufferModel()->ByteCount(), 2u);
            EXPECT_EQ(dialog.Session().Buffer().Bytes()[0], 0xAA);
            continue;
        }
        ASSERT_EQ(dialog.messages.size(), 1u);
        EXPECT_EQ(dialog.messages[0].text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(dialog.BufferModel()->ByteCount(), 0u) << "nothing read";
        EXPECT_TRUE(dialog.Recent().Files().isEmpty());
    }
}

// The log window is not modal. It shows lines for each command as they run, saves its text to a
// file and clears the dialog's log along with itself.
TEST_F(DesktopComfortTest, OperationLogWindowFollowsTheCommandsAndClears) {
    TestDialog dialog;
    dialog.OnOperationLog();
    OperationLogWindow* window = dialog.LogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isModal());
    dialog.ReadGivenFile(MakeFile(QStringLiteral("x.bin")));
    const QString text = window->Lines()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("| File: Read to Buffer |"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("| complete |"))) << text.toStdString();

    const QString saved = dir.filePath(QStringLiteral("log.txt"));
    dialog.chooserAnswer = [&](QFileDialog&) { return std::optional<QString>(saved); };
    window->OnSave();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file holds the shown text plus one trailing newline.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), text + QLatin1Char('\n'));

    window->OnClear();
    EXPECT_TRUE(window->Lines()->toPlainText().isEmpty());
    // Clearing the window also empties the dialog's log.
    EXPECT_TRUE(dialog.Log().Lines().empty());
}

// The log window opens on its newest line, scrolled to the left where the lines start; so it does again
// after more lines came while it was closed.
TEST_F(DesktopComfortTest, OperationLogWindowOpensOnTheNewestLineAtTheLeft) {
    // The long folder name makes each log line, which holds the path, wider than the window, so
    // there is a horizontal scroll bar to check.
    QDir(dir.path())
        .mkpath(QStringLiteral("a-folder-with-a-long-name-so-that-each-line-is-wider-than-the-window"));
    const QString file = MakeFile(
        QStringLiteral("a-folder-with-a-long-name-so-that-each-line-is-wider-than-the-window/image.bin"));
    TestDialog dialog;
    // The second round hides the window, adds forty more lines and reopens it. It must land on the
    // newest line at the left again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Forty reads give enough lines to need a vertical scroll bar.
        for (int i = 0; i < 40; ++i) {
            dialog.ReadGivenFile(file);
        }
        dialog.OnOperationLog();
        OperationLogWindow* window = dialog.LogWindow();
        // Lets pending events run so the scroll bars have their ranges and positions before they
        // are read.
        QApplication::processEvents();
        const QPlainTextEdit* lines = window->Lines();
        ASSERT_GT(lines->horizontalScrollBar()->maximum(), 0) << "lines wider than the window";
        EXPECT_EQ(lines->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(lines->verticalScrollBar()->value(), lines->verticalScrollBar()->maximum());
        window->hide();
    }
}

TEST_F(DesktopComfortTest, MenusAreRussianUnderARussianLocale) {
    // FromEnvironment reads these variables. LC_ALL and LC_MESSAGES are unset so that LANG
    // decides.
    qputenv("LANG", "ru_RU.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    QTranslator translator;
    ASSERT_TRUE(UiLanguage::LoadFenro(translator, UiLanguage::FromEnvironment()));
    QCoreApplication::installTranslator(&translator);
    {
        TestDialog dialog;
        QStringList titles;
        for (QAction* action : dialog.MenuBar()->actions()) {
            titles << action->text();
        }
        // Each title's first letter is its mnemonic (Alt+Ф, Alt+С, Alt+М); Alt+F, Alt+T and Alt+D open the
        // same menus, for a Latin keyboard layout.
        EXPECT_EQ(titles, (QStringList{QStringLiteral("&Файл"), QStringLiteral("&Сервис"),
                                       QStringLiteral("&Микросхема")}));
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // Pairs each menu's Latin mnemonic key with the first letter of its Russian title.
        const struct {
            Qt::Key latin;
            char16_t title;
        } keys[] = {{Qt::Key_F, u'Ф'}, {Qt::Key_T, u'С'}, {Qt::Key_D, u'М'}};
        for (int i = 0; i < 3; ++i) {
            QMenu* popup = dialog.MenuBar()->actions().at(i)->menu();
            // Qt::Key built from a char16_t uses that letter's code point, so the Cyrillic letter
            // is sent as a key of its own.
            for (const Qt::Key key : {keys[i].latin, Qt::Key(keys[i].title)}) {
                const QString typed = QString(QChar(key)).toLower();
                SCOPED_TRACE(typed.toStdString());
                // Focus is put in the window so the Alt shortcut is handled by the window's menu
                // bar.
                dialog.OkButton()->setFocus();
                QTest::sendKeyEvent(QTest::Click, dialog.OkButton(), key, typed, Qt::AltModifier);
                EXPECT_TRUE(popup->isVisible());
                popup->hide();
                // Escape leaves the menu bar's keyboard mode so the next Alt key starts fresh.
                QTest::keyClick(dialog.MenuBar(), Qt::Key_Escape);
            }
        }
        const QList<QAction*> file = dialog.MenuBar()->actions().front()->menu()->actions();
        EXPECT_EQ(file.front()->text(), QStringLiteral("Прочитать в буфер"));
        EXPECT_EQ(file.back()->text(), QStringLiteral("Недавние файлы"));
        QStringList device;
        for (QAction* action : dialog.MenuBar()->actions().back()->menu()->actions()) {
            device << action->text();
        }
        EXPECT_TRUE(device.contains(QStringLiteral("Остановить"))) << device.join(u',').toStdString();
        EXPECT_TRUE(device.contains(QStringLiteral("Список различий…"))) << device.join(u',').toStdString();
        dialog.OnReadDevice(); // no port: the core's box, translated at the window
        ASSERT_FALSE(dialog.messages.empty());
        EXPECT_EQ(dialog.messages.back().text,
                  QStringLiteral("Не найдено ни одного порта для подключения программатора!"));
    }
    // Removes the translator and sets a C locale, after which FromEnvironment gives no language
    // and the menus are English again.
    QCoreApplication::removeTranslator(&translator);
    qputenv("LANG", "C.UTF-8");
    EXPECT_TRUE(UiLanguage::FromEnvironment().isEmpty());
    TestDialog english;
    EXPECT_EQ(english.MenuBar()->actions().front()->text(), QStringLiteral("&File"));
}

} // namespace
} // namespace fenro::test
