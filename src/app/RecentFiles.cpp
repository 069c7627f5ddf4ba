#include "app/RecentFiles.h"

#include "app/SettingsFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>

namespace fenro {

namespace {
constexpr const char* kKey = "RecentFiles";
} // namespace

RecentFiles::RecentFiles(QMenu& menu, std::function<void(const QString&)> open, QObject* parent)
    : QObject(parent), m_menu(menu), m_open(std::move(open)) {
    // Whatever the settings hold, only absolute paths come in, each once, at most kMax.
    const QVariant stored = SettingsFile::Value(QLatin1String(kKey));
    for (const QString& path : stored.toStringList()) {
        if (m_files.size() < kMax && QDir::isAbsolutePath(path) && !m_files.contains(path)) {
            m_files << path;
        }
    }
    Rebuild();
}

void RecentFiles::Add(const QString& path) {
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > kMax) {
        m_files.removeLast();
    }
    Save();
    Rebuild();
}

void RecentFiles::Remove(const QString& path) {
    if (m_files.removeAll(path) > 0) {
        Save();
        Rebuild();
    }
}

void RecentFiles::Save() const {
    SettingsFile::SetValue(QLatin1String(kKey), m_files); // an unwritable store keeps the list for this run
}

void RecentFiles::Rebuild() {
    m_menu.clear();
    if (m_files.isEmpty()) {
        m_menu.addAction(QCoreApplication::translate("RecentFiles", "No recent files"))->setEnabled(false);
        return;
    }
    int number = 1;
    for (const QString& path : m_files) {
        QString shown = QDir::toNativeSeparators(path);
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = m_menu.addAction(QStringLiteral("&%1 %2").arg(number++).arg(shown));
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] { m_open(path); });
    }
}

} // namespace fenro
