// The core's texts built from parts (summaries, notes, refusals) reach a Russian user translated, each
// by its own format and not by a shorter one it also fits; the Differences dialog shows them translated.
#include "app/CoreTextTr.h"
#include "app/DifferencesDialog.h"
#include "texts/UiLanguage.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTranslator>

#include <gtest/gtest.h>

namespace fenro::test {
namespace {

// Installs the Russian translation for each test and removes it in TearDown so later tests see
// English. The translator is a member, so it outlives its install.
class RussianTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT stops the test before any text is compared if the translation does not load.
        ASSERT_TRUE(UiLanguage::LoadFenro(m_translator, QStringLiteral("ru")));
        QCoreApplication::installTranslator(&m_translator);
    }
    void TearDown() override { QCoreApplication::removeTranslator(&m_translator); }

private:
    QTranslator m_translator;
};

// Numbers, paths, hex values and the system's error text pass through unchanged, as "No such file
// or directory" shows. Both "Can't open" texts start alike, and the path "/tmp/a: b.bin" holds its
// own colon, so each must match its own longer format. The count in "All 3 reads agree" moves into
// parentheses.
TEST_F(RussianTextsTest, BuiltTextsFindTheirOwnFormat) {
    const struct {
        const char* english;
        const char* russian;
    } cases[] = {
        {"3 of 8192 bytes differ: 2 burnable, 1 needs erase",
         "Различаются 3 из 8192 байт: можно прошить — 2, нужно стереть — 1"},
        {"5 of 256 bytes differ: 5 cannot be changed", "Различаются 5 из 256 байт: нельзя изменить — 5"},
        {"Can't open source file /tmp/a: b.bin: No such file or directory",
         "Не удаётся открыть исходный файл /tmp/a: b.bin: No such file or directory"},
        {"Can't open /dev/zero: a device or socket, not a file",
         "Не удаётся открыть /dev/zero: это устройство или сокет, а не файл"},
        {"fw.hex holds data at 0xE000\u20130xFFFF, beyond the AT28C64's 8192 bytes (--base 0xE000 takes it "
         "from there).",
         "fw.hex содержит данные по адресам 0xE000\u20130xFFFF, за пределами AT28C64 (8192 байт); --base "
         "0xE000 "
         "возьмёт их оттуда."},
        {"fw.hex holds data at 0x0000\u20130x00FF, outside 0x1000\u20130x10FF, the K556RT4's 256 bytes from "
         "--base 0x1000.",
         "fw.hex содержит данные по адресам 0x0000\u20130x00FF, вне 0x1000\u20130x10FF — области K556RT4 "
         "(256 "
         "байт) от --base 0x1000."},
        {"Size: 256 bytes (0100)\nCRC-32: 0x1\nSHA-1: ab\nSum: 0x2\nLow-nibble CRC-32: 0x3\nLow-nibble "
         "SHA-1: cd",
         "Размер: 256 байт (0100)\nCRC-32: 0x1\nSHA-1: ab\nСумма: 0x2\nCRC-32 младших тетрад: 0x3\nSHA-1 "
         "младших тетрад: cd"},
        {"The clipboard holds no hexadecimal bytes to paste: not a hexadecimal byte: 'zz' on line 2.",
         "В буфере обмена нет шестнадцатеричных байтов для вставки: не шестнадцатеричный байт: 'zz' в строке "
         "2."},
        {"All 3 reads agree: 2048 bytes, CRC-32 0A0B0C0D.",
         "Все чтения (3) совпадают: 2048 байт, CRC-32 0A0B0C0D."},
        {"Programmed: 256 bytes, low-nibble CRC-32 0A0B0C0D. The image has bits above the low four at 240 "
         "addresses; a K556RT4 keeps only the low four.",
         "Прошито: 256 байт, CRC-32 младших тетрад 0A0B0C0D. В образе есть биты выше младших четырёх "
         "(адресов: 240); K556RT4 хранит только младшие четыре."},
    };
    for (const auto& c : cases) {
        // The English text is printed on failure to name the case.
        EXPECT_EQ(TrCore(c.english), QString::fromUtf8(c.russian)) << c.english;
    }
}

TEST_F(RussianTextsTest, DifferencesDialogShowsTheTableTranslated) {
    // The summary, the Burn title and the Burn cells are English as built; the dialog translates
    // them, while addresses and hex bytes stay as they are.
    DifferenceTable table;
    table.summary = "2 of 256 bytes differ: 1 burnable, 1 needs erase";
    table.columns = {"Address", "Buffer", "Device", "Burn"};
    table.rows = {{0x10, {"0x0010", "5A", "FF", "burnable"}, "0x0010 buffer 5A device FF burnable"},
                  {0x11, {"0x0011", "FF", "00", "needs erase"}, "0x0011 buffer FF device 00 needs erase"}};
    DifferencesDialog dialog(nullptr, table, {});
    // The table and the label are the first of each type the dialog holds; the label shows the
    // summary.
    const auto* view = dialog.findChild<QTableWidget*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->horizontalHeaderItem(3)->text(), QStringLiteral("Прошивка"));
    EXPECT_EQ(view->item(0, 3)->text(), QStringLiteral("можно прошить"));
    EXPECT_EQ(view->item(1, 3)->text(), QStringLiteral("нужно стереть"));
    EXPECT_EQ(view->item(1, 1)->text(), QStringLiteral("FF"));
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(),
              QStringLiteral("Различаются 2 из 256 байт: можно прошить — 1, нужно стереть — 1"));
}

} // namespace
} // namespace fenro::test
