#pragma once

#include "commands/RecentFileList.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QMenu;

namespace fenro {

// File > "Recent Files" in the Qt window: the list (RecentFileList) kept in the settings (key
// "RecentFiles") and shown in its submenu. Choosing an entry calls open with its path.
class RecentFiles : public QObject {
    Q_OBJECT

public:
    static constexpr int kMax = static_cast<int>(RecentFileList::kMax);

    RecentFiles(QMenu& menu, std::function<void(const QString&)> open, QObject* parent = nullptr);

    RecentFileList& List() { return m_list; }
    QStringList Files() const;

private:
    void Save() const;
    void Rebuild();

    QMenu& m_menu;
    std::function<void(const QString&)> m_open;
    RecentFileList m_list;
};

} // namespace fenro
