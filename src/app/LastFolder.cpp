#include "app/LastFolder.h"

#include "app/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

namespace fenro {

namespace {
constexpr const char* kKey = "LastFolder";
} // namespace

QString LastFolder::Get() {
    const QString folder = SettingsFile::Value(QLatin1String(kKey)).toString();
    if (!folder.isEmpty() && QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir()) {
        return folder;
    }
    return QDir::currentPath();
}

void LastFolder::Remember(const QString& chosenFile) {
    SettingsFile::SetValue(QLatin1String(kKey), QFileInfo(chosenFile).absolutePath());
}

} // namespace fenro
