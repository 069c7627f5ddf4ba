/*
 * Picks the interface language from the environment and loads Fenro's and Qt's translations for it
 * into the given translators.
 */
#include "texts/UiLanguage.h"

#include "platform/LanguageChoice.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace fenro {

QString UiLanguage::FromEnvironment() {
    return QString::fromStdString(LanguageChoice::FromEnvironment());
}

bool UiLanguage::LoadFenro(QTranslator& translator, const QString& language) {
    // An empty language loads nothing. Fenro's file comes from the resources as :/i18n/fenro_ plus
    // the language.
    return !language.isEmpty() && translator.load(QStringLiteral(":/i18n/fenro_") + language);
}

bool UiLanguage::LoadQt(QTranslator& translator, const QString& language) {
    // Qt's base texts come from Qt's installed translations directory.
    return !language.isEmpty() && translator.load(QStringLiteral("qtbase_") + language,
                                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace fenro
