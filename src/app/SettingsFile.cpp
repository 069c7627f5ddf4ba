#include "app/SettingsFile.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QVariantMap>

#include <sys/stat.h>

namespace fenro {

namespace {

// A path that names nothing yet is fine: the settings make the file when they are first written.
bool RegularOrNothing(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode);
}

// Whether QSettings may open the file: it reads it whole, and takes its lock file (which it also reads,
// when another run left one) before it writes.
bool Usable(const QString& path) {
    return RegularOrNothing(path) && RegularOrNothing(path + QStringLiteral(".lock"));
}

// What was set while the file could not be used. The window's thread only.
QVariantMap& ThisRunOnly() {
    static QVariantMap values;
    return values;
}

} // namespace

QString SettingsFile::Path() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Fenro/Fenro.conf");
}

QVariant SettingsFile::Value(const QString& key) {
    const QString path = Path();
    if (!Usable(path)) {
        return ThisRunOnly().value(key);
    }
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        return {};
    }
    return settings.value(key);
}

void SettingsFile::SetValue(const QString& key, const QVariant& value) {
    const QString path = Path();
    if (!Usable(path)) {
        ThisRunOnly().insert(key, value);
        return;
    }
    QSettings(path, QSettings::IniFormat).setValue(key, value);
}

} // namespace fenro
