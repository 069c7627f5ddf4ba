#pragma once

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

struct CommandBytes {
    std::uint8_t readByte;
    std::uint8_t burnByte;
    std::optional<std::uint8_t> eraseChip; // only the AT28C16 and AT28C64 can be erased
};

// Per ROM type row: K556RT4, K556RT5, i2716, i2764, AT28C16, AT28C64.
inline constexpr std::array<CommandBytes, 6> kCommands{{
    {0x6B, 0x6A, std::nullopt}, // 'k' 'j'
    {0x6D, 0x6C, std::nullopt}, // 'm' 'l'
    {0x72, 0x71, std::nullopt}, // 'r' 'q'
    {0x76, 0x75, std::nullopt}, // 'v' 'u'
    {0x32, 0x31, 0x33},         // '2' '1' '3'
    {0x39, 0x38, 0x3A},         // '9' '8' ':'
}};

inline constexpr std::uint8_t READ_BYTE(int row) { return kCommands[static_cast<std::size_t>(row)].readByte; }
inline constexpr std::uint8_t BURN_BYTE(int row) { return kCommands[static_cast<std::size_t>(row)].burnByte; }
inline constexpr std::optional<std::uint8_t> ERASE_CHIP(int row) {
    return kCommands[static_cast<std::size_t>(row)].eraseChip;
}

// READ_BYTE: command, address low, address high.
inline constexpr std::array<std::uint8_t, 3> ReadRequest(std::uint8_t command, std::uint16_t address) {
    return {command, static_cast<std::uint8_t>(address & 0xFF), static_cast<std::uint8_t>(address >> 8)};
}

// BURN_BYTE: command, address low, address high, data (all eight bits, also for the 4-bit K556RT4).
inline constexpr std::array<std::uint8_t, 4> BurnRequest(std::uint8_t command, std::uint16_t address,
                                                         std::uint8_t data) {
    return {command, static_cast<std::uint8_t>(address & 0xFF), static_cast<std::uint8_t>(address >> 8), data};
}

// Answer windows, in 10 ms ticks or looks at the receive ring.
inline constexpr std::uint32_t kAnswerTicks = 500;
inline constexpr std::uint32_t kLongBurnAnswerTicks = 10100; // K556RT4, K556RT5
inline constexpr int kHelloLooks = 200;
inline constexpr int kEraseLooks = 200;

} // namespace BoardProtocol
} // namespace fenro
