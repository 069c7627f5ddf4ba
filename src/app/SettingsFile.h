#pragma once

#include <QString>
#include <QVariant>

namespace fenro {

// The choices of the additions, in Qt's settings format in $XDG_CONFIG_HOME/Fenro/Fenro.conf (by default
// ~/.config/Fenro/Fenro.conf). Only a regular file is read or written: a FIFO without a writer, a device
// or a folder in its place would block or fail the window before it shows, so it counts as no settings,
// and what is set then lasts for this run only. A file that cannot be read gives no values either.
class SettingsFile {
public:
    static QString Path();
    // Invalid when the key is not set or the settings cannot be read.
    static QVariant Value(const QString& key);
    // A file that cannot be written changes nothing else.
    static void SetValue(const QString& key, const QVariant& value);
};

} // namespace fenro
