// The core's texts recognised by their listed text or format and translated, with no toolkit: the same
// rules for the Qt window, fenro-cli's texts module and the Windows programs.
#include "catalog/CoreTextFormats.h"
#include "catalog/TextCatalog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace fenro::test {
namespace {

TEST(CoreTextFormats, TranslatesListedTextsAndTextsBuiltFromFormats) {
    const TextCatalog* russian = TextCatalog::ForLanguage("ru");
    ASSERT_NE(russian, nullptr);
    const struct {
        const char* english;
        const char* shown;
    } cases[] = {
        // As listed
        {"Board not found!", "Программатор не найден!"},
        {"Compare process complete! \n ROM content match Buffer.",
         "Сравнение завершено! \n Содержимое ПЗУ совпадает с буфером."},
        // Numbers in their places
        {"ROM read at: 0x1F00", "Чтение ПЗУ: 0x1F00"},
        {"Compare failed at address 0010: Buffer = 5A ROM = FF",
         "Несовпадение по адресу 0010: буфер = 5A ПЗУ = FF"},
        {"All 3 reads agree: 2048 bytes, CRC-32 0A0B0C0D.",
         "Все чтения (3) совпадают: 2048 байт, CRC-32 0A0B0C0D."},
        // A name that holds ": ", and a listed fault inside the text
        {"Can't load file C:\\a: b.hex: line 3: bad checksum",
         "Не удаётся загрузить файл C:\\a: b.hex: строка 3: неверная контрольная сумма"},
        // The more specific format, not the general one it also fits
        {"Can't read file x.bin: nothing has been written to it yet",
         "Не удаётся прочитать файл x.bin: в него ещё ничего не записано"},
        // A line break after the text stays
        {"Stopped at address = 0x0100.\n", "Остановлено по адресу = 0x0100.\n"},
        // Not a listed text, or not of a format's shape (%04X takes upper-case digits only): as it stands
        {"No such text", "No such text"},
        {"ROM read at: 0x1f00", "ROM read at: 0x1f00"},
        {"ROM read at: 0x1F00 and more", "ROM read at: 0x1F00 and more"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(russian->TranslateCore(c.english), c.shown) << c.english;
    }
}

TEST(CoreTextFormats, AnUntranslatedFormatLeavesTheWholeTextEnglish) {
    // Only the fault inside has a translation: the text around it is not half translated.
    const std::map<std::string, std::string> translations{{"bad checksum", "неверная контрольная сумма"}};
    const CoreTextFormats::Lookup lookup = [&translations](const char* source) {
        const auto found = translations.find(source);
        return found != translations.end() ? found->second : std::string(source);
    };
    EXPECT_EQ(CoreTextFormats::Translate("Can't load file a.hex: line 3: bad checksum", lookup),
              "Can't load file a.hex: line 3: bad checksum");
    EXPECT_EQ(CoreTextFormats::Translate("bad checksum", lookup), "неверная контрольная сумма");
    EXPECT_EQ(CoreTextFormats::Translate("bad checksum", nullptr), "bad checksum");
}

} // namespace
} // namespace fenro::test
