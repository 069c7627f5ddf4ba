// fenro-cli-texts.so: fenro-cli's texts translated with the program's own translation file (Qt), behind
// the plain C interface of CliTextsModule.h.
#include "CliTextsModule.h"

#include "texts/CoreTexts.h"
#include "texts/UiLanguage.h"

#include <QString>
#include <QTranslator>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#define FENRO_EXPORT __attribute__((visibility("default")))

extern "C" {

FENRO_EXPORT void* fenro_cli_texts_open(const char* language) {
    try {
        auto translator = std::make_unique<QTranslator>();
        if (language == nullptr || !fenro::UiLanguage::LoadFenro(*translator, QString::fromUtf8(language))) {
            return nullptr;
        }
        return translator.release();
    } catch (...) {
        return nullptr; // nothing may leave through the C interface: English then
    }
}

FENRO_EXPORT char* fenro_cli_texts_translate(void* texts, const char* text) {
    if (texts == nullptr || text == nullptr) {
        return nullptr;
    }
    try {
        const QTranslator& translator = *static_cast<QTranslator*>(texts);
        const std::string translated = fenro::CoreTexts::Translate(text, [&translator](const char* source) {
            const QString found = translator.translate("CoreTexts", source);
            return found.isEmpty() ? QString::fromUtf8(source) : found;
        });
        return ::strdup(translated.c_str());
    } catch (...) {
        return nullptr;
    }
}

FENRO_EXPORT void fenro_cli_texts_close(void* texts) {
    delete static_cast<QTranslator*>(texts);
}

} // extern "C"

// The exported functions must have the types fenro-cli looks them up as.
static_assert(std::is_same_v<decltype(&fenro_cli_texts_open), FenroCliTextsOpen>);
static_assert(std::is_same_v<decltype(&fenro_cli_texts_translate), FenroCliTextsTranslate>);
static_assert(std::is_same_v<decltype(&fenro_cli_texts_close), FenroCliTextsClose>);
