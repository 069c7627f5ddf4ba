/*
 * Keeps the chooser's start folder under the settings key "LastFolder": Get passes the stored text
 * and the process's current directory to FileChooserMemory::StartFolder, and Remember stores
 * FileChooserMemory::FolderOf the chosen file.
 */
#include "app/LastFolder.h"

#include "app/SettingsFile.h"
#include "commands/FileChooserMemory.h"

#include <QDir>

namespace fenro {

namespace {
constexpr const char* kKey = "LastFolder";
} // namespace

QString LastFolder::Get() {
    const QString folder = SettingsFile::Value(QLatin1String(kKey)).toString();
    return QString::fromStdString(
        FileChooserMemory::StartFolder(folder.toStdString(), QDir::currentPath().toStdString()));
}

void LastFolder::Remember(const QString& chosenFile) {
    SettingsFile::SetValue(QLatin1String(kKey),
                           QString::fromStdString(FileChooserMemory::FolderOf(chosenFile.toStdString())));
}

} // namespace fenro
