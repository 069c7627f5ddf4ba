// Recent files, the last folder, dropped files, the burn's check and verify settings, the operation log
// window and the Russian menus.
#include "TestDialog.h"

#include "app/HexViewModel.h"
#include "app/OperationLogWindow.h"
#include "app/RecentFiles.h"
#include "texts/UiLanguage.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>

namespace fenro::test {
namespace {

class DesktopComfortTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).clear();
        ASSERT_TRUE(dir.isValid());
    }

    QString MakeFile(const QString& name, const std::string& bytes = "\x01\x02\x03") {
        const QString path = dir.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }

    static QMenu* RecentMenu(const CFenroDlg& dialog) { return dialog.RecentFilesAction()->menu(); }
    static QStringList RecentEntries(const CFenroDlg& dialog) {
        QStringList texts;
        for (QAction* action : RecentMenu(dialog)->actions()) {
            texts << action->data().toString();
        }
        return texts;
    }

    QTemporaryDir dir;
};

TEST_F(DesktopComfortTest, RecentFilesKeepTheLastEightMostRecentFirstAcrossRuns) {
    QStringList files;
    for (int i = 0; i < 10; ++i) {
        files << MakeFile(QStringLiteral("image%1.bin").arg(i));
    }
    {
        TestDialog dialog;
        EXPECT_EQ(RecentMenu(dialog)->actions().size(), 1);
        EXPECT_FALSE(RecentMenu(dialog)->actions().front()->isEnabled()) << "the empty list says so";
        for (const QString& file : files) {
            dialog.ReadGivenFile(file);
        }
        dialog.ReadGivenFile(files[5]); // read again: to the top, listed once
        const QStringList expected{files[5], files[9], files[8], files[7],
                                   files[6], files[4], files[3], files[2]};
        EXPECT_EQ(dialog.Recent().Files(), expected);
        EXPECT_EQ(RecentEntries(dialog), expected);

        // Written files count too; choosing an entry reads it.
        dialog.chooserAnswer = [&](QFileDialog&) { return std::optional<QString>(dir.filePath("out.bin")); };
        dialog.OnWriteFromBuffer();
        EXPECT_EQ(dialog.Recent().Files().front(), dir.filePath("out.bin"));
        RecentMenu(dialog)->actions().at(1)->trigger();
        EXPECT_EQ(dialog.Recent().Files().front(), files[5]);
        EXPECT_EQ(dialog.BufferModel()->ByteCount(), 3u);
    }
    TestDialog again;
    EXPECT_EQ(again.Recent().Files().size(), RecentFiles::kMax);
    EXPECT_EQ(again.Recent().Files().front(), files[5]);
}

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
    settings.setValue(QStringLiteral("RecentFiles"), QStringList{QString(), QStringLiteral("relative.bin")});
    settings.setValue(QStringLiteral("LastFolder"), QStringLiteral("/nonexistent/fenro/folder"));
    settings.sync();
    TestDialog dialog;
    EXPECT_TRUE(dialog.Recent().Files().isEmpty());
    dialog.OnReadToBuffer();
    ASSERT_EQ(dialog.choosers.size(), 1u);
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
        first.VerifyAfterBurningAction()->trigger();
    }
    {
        TestDialog second;
        EXPECT_TRUE(second.CheckBeforeBurningAction()->isChecked());
        EXPECT_FALSE(second.VerifyAfterBurningAction()->isChecked());
        second.CheckBeforeBurningAction()->trigger();
    }
    QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro"))
        .setValue(QStringLiteral("VerifyAfterBurning"), QStringLiteral("maybe"));
    {
        TestDialog third;
        EXPECT_FALSE(third.CheckBeforeBurningAction()->isChecked());
        EXPECT_TRUE(third.VerifyAfterBurningAction()->isChecked());
    }
    QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).clear(); // the next tests start with both on
}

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
    ASSERT_EQ(dialog.choosers.size(), 3u);
    EXPECT_EQ(dialog.choosers[2].directory, dir.filePath(QStringLiteral("sub")));
}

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
        QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).clear();
        TestDialog dialog;
        QMimeData data;
        data.setUrls(c.urls);
        dialog.DropFiles(data);
        if (c.refusal == nullptr) {
            EXPECT_TRUE(dialog.messages.empty());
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
    EXPECT_EQ(QString::fromUtf8(file.readAll()), text + QLatin1Char('\n'));

    window->OnClear();
    EXPECT_TRUE(window->Lines()->toPlainText().isEmpty());
    EXPECT_TRUE(dialog.Log().Lines().empty());
}

TEST_F(DesktopComfortTest, MenusAreRussianUnderARussianLocale) {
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
        // Each title's first letter is its mnemonic (Alt+Ф, Alt+С, Alt+М).
        EXPECT_EQ(titles, (QStringList{QStringLiteral("&Файл"), QStringLiteral("&Сервис"),
                                       QStringLiteral("&Микросхема")}));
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
    QCoreApplication::removeTranslator(&translator);
    qputenv("LANG", "C.UTF-8");
    EXPECT_TRUE(UiLanguage::FromEnvironment().isEmpty());
    TestDialog english;
    EXPECT_EQ(english.MenuBar()->actions().front()->text(), QStringLiteral("&File"));
}

} // namespace
} // namespace fenro::test
