#pragma once

#include <QString>

namespace fenro {

// The folder every file chooser starts in (FileChooserMemory), kept in the settings (key "LastFolder").
class LastFolder {
public:
    static QString Get();
    static void Remember(const QString& chosenFile);
};

} // namespace fenro
