#pragma once

namespace fenro {

// Tools > "Fast pace", remembered between runs in the SettingsFile (~/.config/Fenro/Fenro.conf). Off on
// first start. A settings file that cannot be read, holds garbage or
// holds a value in a form this version does not know gives the default; one that cannot be written keeps
// the choice for this run only.
class FastPaceSetting {
public:
    static bool Load();
    static void Save(bool on);
};

} // namespace fenro
