#include "app/FastPaceSetting.h"

#include "app/SettingsFile.h"

#include <QString>
#include <QVariant>

namespace fenro {

namespace {
constexpr const char* kKey = "FastPace";
} // namespace

bool FastPaceSetting::Load() {
    // Written as "true" or "false"; anything else is not ours to guess at.
    const QString value = SettingsFile::Value(QLatin1String(kKey)).toString();
    if (value == QLatin1String("true")) {
        return true;
    }
    return value == QLatin1String("false") ? false : kDefault;
}

void FastPaceSetting::Save(bool on) {
    SettingsFile::SetValue(QLatin1String(kKey), on);
}

} // namespace fenro
