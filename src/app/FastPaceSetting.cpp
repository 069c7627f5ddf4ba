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
    return value == QLatin1String("true");
}

void FastPaceSetting::Save(bool on) {
    SettingsFile::SetValue(QLatin1String(kKey), on);
}

} // namespace fenro
