#include "texts/UiLanguage.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace fenro {

QString UiLanguage::FromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (value.isEmpty()) {
            continue;
        }
        return value == QLatin1String("ru") || value.startsWith(QLatin1String("ru_")) ||
                       value.startsWith(QLatin1String("ru."))
                   ? QStringLiteral("ru")
                   : QString();
    }
    return {};
}

bool UiLanguage::LoadFenro(QTranslator& translator, const QString& language) {
    return !language.isEmpty() && translator.load(QStringLiteral(":/i18n/fenro_") + language);
}

bool UiLanguage::LoadQt(QTranslator& translator, const QString& language) {
    return !language.isEmpty() && translator.load(QStringLiteral("qtbase_") + language,
                                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace fenro
