#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fenro {

// How a device's cells take a burn: which way its bits can go, and what brings them back.
enum class CellKind {
    FuseSetsBits,   // bipolar fuse PROM, blank 0x00: a blown fuse turns a bit from 0 to 1 for good
    FuseClearsBits, // bipolar fuse PROM, blank 0xFF: a blown fuse turns a bit from 1 to 0 for good
    Eprom,          // UV EPROM: bits go from 1 to 0; only ultraviolet light brings them back
    Eeprom,         // electrically erasable: whole bytes are rewritten, and the board can erase the chip
};

// The board's command bytes for one device type.
struct RomCommands {
    std::uint8_t read;                 // READ_BYTE: command, address low, address high
    std::uint8_t burn;                 // BURN_BYTE: command, address low, address high, data
    std::optional<std::uint8_t> erase; // ERASE_CHIP: the command alone; none for a type the board can't erase
};

// How long the engine waits for one answer, in 10 ms ticks without a byte.
struct AnswerWindows {
    std::uint32_t read;
    std::uint32_t burn;
};

// Everything the program knows of one device type; the protocol, the engine, the burn checks and the
// sequences all read it from here.
struct RomType {
    std::int32_t id;
    std::string_view name;
    std::int32_t size;
    std::uint8_t blankValue;
    int dataBits; // 4 for the K556RT4: compare and blank check judge only the low four bits
    CellKind cells;
    AnswerWindows answerTicks;
    RomCommands commands;
};

// The six device types the board supports. The ROM type selector lists them in this order, so the selector's
// current index is the row everywhere.
class RomTypeTable {
public:
    static constexpr int kRowCount = 6;
    static constexpr std::uint32_t kAnswerTicks = 500;
    // Bipolar fuse PROMs take long to program: their burn answer window is long.
    static constexpr AnswerWindows kFuseWindows{kAnswerTicks, 10100};
    static constexpr AnswerWindows kWindows{kAnswerTicks, kAnswerTicks};

    // id, name, size, blank value, data bits, cells, answer windows, command bytes read, burn, erase. The
    // erasable types take three consecutive characters: burn, read, erase.
    static constexpr std::array<RomType, kRowCount> kRows{{
        {0, "K556RT4", 256, 0x00, 4, CellKind::FuseSetsBits, kFuseWindows, {0x6B, 0x6A, {}}},   // 'k' 'j'
        {1, "K556RT5", 512, 0xFF, 8, CellKind::FuseClearsBits, kFuseWindows, {0x6D, 0x6C, {}}}, // 'm' 'l'
        {2, "i2716 (UV 24V)", 2048, 0xFF, 8, CellKind::Eprom, kWindows, {0x72, 0x71, {}}},      // 'r' 'q'
        {3, "i2764 (UV 12V)", 8192, 0xFF, 8, CellKind::Eprom, kWindows, {0x76, 0x75, {}}},      // 'v' 'u'
        {4, "AT28C16 (FL)", 2048, 0xFF, 8, CellKind::Eeprom, kWindows, {0x32, 0x31, 0x33}},     // '2' '1' '3'
        {5, "AT28C64 (FL)", 8192, 0xFF, 8, CellKind::Eeprom, kWindows, {0x39, 0x38, 0x3A}},     // '9' '8' ':'
    }};

    static constexpr bool IsRow(int index) { return index >= 0 && index < kRowCount; }
    static constexpr const RomType& Row(int index) { return kRows[static_cast<std::size_t>(index)]; }

    // The bits a device byte holds: the low four of the 4-bit K556RT4, else all eight.
    static constexpr std::uint8_t DataMask(const RomType& row) {
        return static_cast<std::uint8_t>((1u << row.dataBits) - 1);
    }
    static constexpr bool IsFourBitWide(const RomType& row) { return row.dataBits == 4; }
    static constexpr bool HasLongBurnWindow(const RomType& row) {
        return row.answerTicks.burn > kAnswerTicks;
    }
    // Only a type the board has an erase command for can be erased (the AT28C16 and AT28C64).
    static constexpr bool IsErasable(const RomType& row) { return row.commands.erase.has_value(); }
    // The device's name without its bracket, as a sentence names it: "i2716 (UV 24V)" -> "i2716".
    static constexpr std::string_view ShortName(const RomType& row) {
        return row.name.substr(0, row.name.find(" ("));
    }
};

} // namespace fenro
