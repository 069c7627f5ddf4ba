#pragma once

namespace fenro {

// Tools > "Check before burning" and "Verify after burning", remembered between runs with QSettings as
// Fast pace is (keys CheckBeforeBurning and VerifyAfterBurning in ~/.config/Fenro/Fenro.conf). Both on at
// first start. A settings file that cannot be read, or a value in a form this version does not know, gives
// on; one that cannot be written keeps the choice for this run only.
class BurnCheckSetting {
public:
    enum class Item { CheckBeforeBurning, VerifyAfterBurning };

    static bool Load(Item item);
    static void Save(Item item, bool on);
};

} // namespace fenro
