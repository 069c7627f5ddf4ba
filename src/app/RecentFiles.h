#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QMenu;

namespace fenro {

// File > "Recent Files": the last image files read, burned from or written, most recent first, kept in
// the settings (key "RecentFiles"). Choosing one calls open with its path.
class RecentFiles : public QObject {
    Q_OBJECT

public:
    static constexpr int kMax = 8;

    RecentFiles(QMenu& menu, std::function<void(const QString&)> open, QObject* parent = nullptr);

    // To the top of the list (once), the oldest beyond kMax dropped.
    void Add(const QString& path);
    void Remove(const QString& path);
    const QStringList& Files() const { return m_files; }

private:
    void Save() const;
    void Rebuild();

    QMenu& m_menu;
    std::function<void(const QString&)> m_open;
    QStringList m_files;
};

} // namespace fenro
