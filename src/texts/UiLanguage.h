#pragma once

#include <QString>

class QTranslator;

namespace fenro {

// The language of the window and fenro-cli: Russian when the locale of messages is ru_*, the English
// texts as they stand otherwise.
class UiLanguage {
public:
    // "ru" or empty, from LC_ALL, LC_MESSAGES and LANG in that order (the first one set decides); see
    // LanguageChoice.
    static QString FromEnvironment();
    // Loads Fenro's translation for language into translator; false for English or when none exists.
    static bool LoadFenro(QTranslator& translator, const QString& language);
    // Qt's own texts (Yes, No, the file chooser) in that language, where Qt's translations are installed.
    static bool LoadQt(QTranslator& translator, const QString& language);
};

} // namespace fenro
