#include "app/LastFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace fenro {

namespace {
constexpr const char* kKey = "LastFolder";
} // namespace

QString LastFolder::Get() {
    const QString folder =
        QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).value(QLatin1String(kKey)).toString();
    if (!folder.isEmpty() && QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir()) {
        return folder;
    }
    return QDir::currentPath();
}

void LastFolder::Remember(const QString& chosenFile) {
    QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro"))
        .setValue(QLatin1String(kKey), QFileInfo(chosenFile).absolutePath());
}

} // namespace fenro
