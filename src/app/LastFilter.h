#pragma once

#include <QString>
#include <QStringList>

namespace fenro {

// The file choosers' filter last used, remembered between runs (QSettings, ~/.config/Fenro/Fenro.conf),
// so an Intel HEX file just saved is listed when the next chooser opens. A chooser that lists no such
// filter, and every chooser on the first run, starts on its first filter.
class LastFilter {
public:
    // The filter to select among a chooser's filters: the one last used (by its text, or else by its
    // patterns: "BIN Files (*.bin)" stands for "Binary Files (*.bin)"), else the first.
    static QString Pick(const QStringList& filters);
    // A file was chosen under selected: remembers selected when it lists the file, else the chooser's
    // first filter that does, one with patterns of its own before "*" ("fw.hex" typed under "Binary
    // Files (*.bin)" gives "Intel HEX (*.hex *.ihx *.ihex)"), else nothing.
    static void Remember(const QStringList& filters, const QString& selected, const QString& chosenFile);
};

} // namespace fenro
