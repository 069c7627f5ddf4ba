#pragma once

#include "programmer/RomTypeTable.h"

#include <cstdint>
#include <string_view>

namespace fenro {

// Whether a wanted byte can be burned over what a device byte holds. A burn only moves bits away from the
// blank value: an EPROM's or K556RT5's bits go from 1 to 0, a K556RT4's fuses from 0 to 1 (judged on its
// four bits), and the AT28C16/64 rewrite whole bytes.
class Burnability {
public:
    enum class Verdict {
        Burnable,
        NeedsErase,      // a UV EPROM: only erasing brings the bit back
        CannotBeChanged, // a fuse PROM: a blown fuse stays blown
    };

    static constexpr bool CanBurn(const RomType& row, std::uint8_t device, std::uint8_t wanted) {
        const std::uint8_t mask = RomTypeTable::DataMask(row);
        switch (row.cells) {
        case CellKind::FuseSetsBits:
            return (device & ~wanted & mask) == 0;
        case CellKind::FuseClearsBits:
        case CellKind::Eprom:
            return (wanted & ~device & mask) == 0;
        case CellKind::Eeprom:
            break;
        }
        return true;
    }

    static constexpr Verdict Judge(const RomType& row, std::uint8_t device, std::uint8_t wanted) {
        if (CanBurn(row, device, wanted)) {
            return Verdict::Burnable;
        }
        return row.cells == CellKind::Eprom ? Verdict::NeedsErase : Verdict::CannotBeChanged;
    }

    // The word the lists show: "burnable", "needs erase", "cannot be changed".
    static constexpr std::string_view Word(Verdict verdict) {
        switch (verdict) {
        case Verdict::Burnable:
            return "burnable";
        case Verdict::NeedsErase:
            return "needs erase";
        case Verdict::CannotBeChanged:
            return "cannot be changed";
        }
        return {};
    }

    // Whether a device must be read and judged before a burn: every type whose bits go one way only.
    static constexpr bool NeedsCheck(const RomType& row) { return !RomTypeTable::IsErasable(row); }
};

} // namespace fenro
