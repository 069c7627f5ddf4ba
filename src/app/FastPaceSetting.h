#pragma once

namespace fenro {

// Tools > "Fast pace", remembered between runs in the SettingsFile (~/.config/Fenro/Fenro.conf). On at
// first start: it gives the same bytes, texts and requests as the 10 ms tick, checks every answer and keeps
// the window responsive, only sooner. A settings file that cannot be read, holds garbage or holds a value
// in a form this version does not know gives the default; one that cannot be written keeps the choice for
// this run only.
class FastPaceSetting {
public:
    static constexpr bool kDefault = true;

    static bool Load();
    static void Save(bool on);
};

} // namespace fenro
