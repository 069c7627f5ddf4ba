#pragma once

#include <QString>

namespace fenro {

// The folder every file chooser starts in: the one the last chosen file was in (settings key
// "LastFolder"), or the current folder on a first run or when that folder is gone.
class LastFolder {
public:
    static QString Get();
    static void Remember(const QString& chosenFile);
};

} // namespace fenro
