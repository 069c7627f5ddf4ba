/*
 * Loads the recent-file list from the settings when constructed and mirrors it into the submenu.
 * The list's change callback saves to the settings and then rebuilds the menu, so every change
 * reaches both. Rebuild empties the menu and shows either one disabled placeholder or one action
 * per file.
 */
#include "app/RecentFiles.h"

#include "app/SettingsFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace fenro {

namespace {
constexpr const char* kKey = "RecentFiles";
} // namespace

RecentFiles::RecentFiles(QMenu& menu, std::function<void(const QString&)> open, QObject* parent)
    : QObject(parent), m_menu(menu), m_open(std::move(open)), m_list([this] {
          Save(); // an unwritable store keeps the list for this run
          Rebuild();
      }) {
    std::vector<std::string> stored;
    for (const QString& path : SettingsFile::Value(QLatin1String(kKey)).toStringList()) {
        stored.push_back(path.toStdString());
    }
    m_list.Load(stored);
    Rebuild();
}

QStringList RecentFiles::Files() const {
    QStringList files;
    for (const std::string& path : m_list.Files()) {
        files << QString::fromStdString(path);
    }
    return files;
}

void RecentFiles::Save() const {
    SettingsFile::SetValue(QLatin1String(kKey), Files());
}

void RecentFiles::Rebuild() {
    m_menu.clear();
    if (m_list.Files().empty()) {
        m_menu.addAction(QCoreApplication::translate("RecentFiles", "No recent files"))->setEnabled(false);
        return;
    }
    for (std::size_t i = 0; i < m_list.Files().size(); ++i) {
        const QString path = QString::fromStdString(m_list.Files()[i]);
        QAction* action = m_menu.addAction(QString::fromStdString(m_list.EntryText(i)));
        action->setData(path);
        // The path is captured by value, so each action opens the file it was built for even after
        // the list changes.
        connect(action, &QAction::triggered, this, [this, path] { m_open(path); });
    }
}

} // namespace fenro
