#pragma once

#include "programmer/RomTypeTable.h"

#include <array>
#include <cstdint>
#include <optional>

namespace fenro {

// Every byte the program sends to the programmer board, and the board's acknowledge. Requests are built
// here and nowhere else. A request is 1, 3 or 4 bytes with no framing; the answer is one byte.
namespace BoardProtocol {

inline constexpr std::uint8_t FENRO_RESTART = 0x60; // hello (answered with BOARD_ACK) and restart
inline constexpr std::uint8_t RUN_ADDRESS = 0x61;   // run the board's address counter; no answer
inline constexpr std::uint8_t BOARD_ACK = 0x5A;     // 'Z'; ordinary data in the answer to READ_BYTE

// The device commands differ by ROM type; each row of RomTypeTable holds its own.
inline constexpr std::uint8_t READ_BYTE(int row) {
    return RomTypeTable::Row(row).commands.read;
}
inline constexpr std::uint8_t BURN_BYTE(int row) {
    return RomTypeTable::Row(row).commands.burn;
}
inline constexpr std::optional<std::uint8_t> ERASE_CHIP(int row) {
    return RomTypeTable::Row(row).commands.erase;
}

// READ_BYTE: command, address low, address high.
inline constexpr std::array<std::uint8_t, 3> ReadRequest(std::uint8_t command, std::uint16_t address) {
    return {command, static_cast<std::uint8_t>(address & 0xFF), static_cast<std::uint8_t>(address >> 8)};
}

// BURN_BYTE: command, address low, address high, data (all eight bits, also for the 4-bit K556RT4).
inline constexpr std::array<std::uint8_t, 4> BurnRequest(std::uint8_t command, std::uint16_t address,
                                                         std::uint8_t data) {
    return {command, static_cast<std::uint8_t>(address & 0xFF), static_cast<std::uint8_t>(address >> 8),
            data};
}

// Looks at the receive ring, 10 ms apart, for the answer to the hello and to an erase. The answer windows
// of READ_BYTE and BURN_BYTE are the ROM type's (RomType::answerTicks).
inline constexpr int kHelloLooks = 200;
inline constexpr int kEraseLooks = 200;

} // namespace BoardProtocol
} // namespace fenro
