#include "app/FastPaceSetting.h"

#include <QSettings>
#include <QString>
#include <QVariant>

namespace fenro {

namespace {
constexpr const char* kKey = "FastPace";
} // namespace

bool FastPaceSetting::Load() {
    const QSettings settings(QStringLiteral("Fenro"), QStringLiteral("Fenro"));
    if (settings.status() != QSettings::NoError) {
        return kDefault;
    }
    // Written as "true" or "false"; anything else is not ours to guess at.
    const QString value = settings.value(QLatin1String(kKey)).toString();
    if (value == QLatin1String("true")) {
        return true;
    }
    return value == QLatin1String("false") ? false : kDefault;
}

void FastPaceSetting::Save(bool on) {
    QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).setValue(QLatin1String(kKey), on);
}

} // namespace fenro
