/*
 * Connects the core's text lookup to Qt: CoreTexts::Translate gets a callback that asks Qt's
 * translator in the "CoreTexts" context.
 */
#include "app/CoreTextTr.h"

#include "texts/CoreTexts.h"

#include <QCoreApplication>

namespace fenro {

QString TrCore(const std::string& text) {
    return QString::fromStdString(CoreTexts::Translate(
        text, [](const char* source) { return QCoreApplication::translate("CoreTexts", source); }));
}

} // namespace fenro
