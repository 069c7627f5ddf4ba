#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fenro::boardsim {

// How a device's cells take a burn.
enum class CellKind {
    ClearOnly,    // UV EPROMs and the K556RT5: bits only go from 1 to 0 until the chip is erased
    SetLowNibble, // the 4-bit K556RT4: only the low four bits exist, and they only go from 0 to 1
    Any,          // the AT28C16/64 rewrite a whole byte
};

// One device type the board's socket takes, with the command bytes the firmware answers for it.
struct DeviceType {
    std::string_view name; // as the program's ROM type selector shows it
    int size;              // bytes; addresses 0 to size - 1
    std::uint8_t blankValue;
    CellKind cells;
    std::uint8_t readCommand;                 // request: command, address low, address high
    std::uint8_t burnCommand;                 // request: command, address low, address high, data
    std::optional<std::uint8_t> eraseCommand; // request: command alone; only the AT28C16 and AT28C64
};

// What the board's firmware knows: its device types, numbered by the same rows as the program's ROM type
// selector, and the bytes of its protocol. Kept apart from the program's own table on purpose, so a wrong
// byte on either side shows up as a disagreement instead of being copied into the board.
class FirmwareTable {
public:
    static constexpr std::uint8_t FENRO_RESTART = 0x60; // '`': hello and restart, answered with BOARD_ACK
    static constexpr std::uint8_t RUN_ADDRESS = 0x61;   // 'a': runs the address counter, no answer
    static constexpr std::uint8_t BOARD_ACK = 0x5A;     // 'Z'

    static constexpr int kRowCount = 6;

    // The erasable types take three consecutive characters: burn, read, erase.
    static constexpr std::array<DeviceType, kRowCount> kRows{{
        {"K556RT4", 256, 0x00, CellKind::SetLowNibble, 0x6B, 0x6A, std::nullopt},      // 'k' 'j'
        {"K556RT5", 512, 0xFF, CellKind::ClearOnly, 0x6D, 0x6C, std::nullopt},         // 'm' 'l'
        {"i2716 (UV 24V)", 2048, 0xFF, CellKind::ClearOnly, 0x72, 0x71, std::nullopt}, // 'r' 'q'
        {"i2764 (UV 12V)", 8192, 0xFF, CellKind::ClearOnly, 0x76, 0x75, std::nullopt}, // 'v' 'u'
        {"AT28C16 (FL)", 2048, 0xFF, CellKind::Any, 0x32, 0x31, 0x33},                 // '2' '1' '3'
        {"AT28C64 (FL)", 8192, 0xFF, CellKind::Any, 0x39, 0x38, 0x3A},                 // '9' '8' ':'
    }};

    static constexpr const DeviceType& Row(int row) { return kRows[static_cast<std::size_t>(row)]; }
};

} // namespace fenro::boardsim
