#pragma once

#include <QString>
#include <QStringList>

namespace fenro {

// The file choosers' filter last used (FileChooserMemory), remembered between runs (QSettings,
// ~/.config/Fenro/Fenro.conf).
class LastFilter {
public:
    // The filter to select among a chooser's filters.
    static QString Pick(const QStringList& filters);
    // A file was chosen under selected: remembers the filter that lists it.
    static void Remember(const QStringList& filters, const QString& selected, const QString& chosenFile);
};

} // namespace fenro
