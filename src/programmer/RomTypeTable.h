#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace fenro {

struct RomType {
    std::int32_t id;
    std::string_view name;
    std::int32_t size;
    std::uint8_t blankValue;
};

// The six device types the board supports. The ROM type selector lists them in this order, so the selector's
// current index is the row everywhere.
class RomTypeTable {
public:
    static constexpr int kRowCount = 6;

    static constexpr std::array<RomType, kRowCount> kRows{{
        {0, "K556RT4", 256, 0x00},
        {1, "K556RT5", 512, 0xFF},
        {2, "i2716 (UV 24V)", 2048, 0xFF},
        {3, "i2764 (UV 12V)", 8192, 0xFF},
        {4, "AT28C16 (FL)", 2048, 0xFF},
        {5, "AT28C64 (FL)", 8192, 0xFF},
    }};

    static constexpr bool IsRow(int index) { return index >= 0 && index < kRowCount; }
    static constexpr const RomType& Row(int index) { return kRows[static_cast<std::size_t>(index)]; }

    // The K556RT4 is four bits wide: compare and blank check judge only the low four bits.
    static constexpr bool IsFourBitWide(const RomType& row) { return row.id == 0; }
    // Bipolar fuse PROMs take long to program: their burn answer window is long.
    static constexpr bool HasLongBurnWindow(const RomType& row) { return row.id == 0 || row.id == 1; }
    // Only the electrically erasable AT28C16 and AT28C64 can be erased.
    static constexpr bool IsErasable(const RomType& row) { return row.id == 4 || row.id == 5; }
    // The device's name without its bracket, as a sentence names it: "i2716 (UV 24V)" -> "i2716".
    static constexpr std::string_view ShortName(const RomType& row) {
        return row.name.substr(0, row.name.find(" ("));
    }
};

} // namespace fenro
