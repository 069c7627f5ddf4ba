#pragma once

#include "BoardBehaviour.h"
#include "RomDevice.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace fenro::boardsim {

// The programmer board's firmware: one device per ROM type row and the answer to each complete request.
class VirtualBoard {
public:
    static constexpr std::uint8_t kBurnFailed = 0x45;

    struct Answer {
        std::vector<std::uint8_t> bytes;
        int delayMs = 0;      // how long the board works before the bytes go out
        int straysBefore = 0; // stray bytes while the request came in, before the answer
        int straysAfter = 0;  // stray bytes strayAfterMs after the answer
        int strayAfterMs = 0;
    };

    // The seed drives every random choice: the strays' chance and delay, the K556RT4's floating bits.
    explicit VirtualBoard(BoardBehaviour behaviour, std::uint32_t seed = std::random_device{}());

    const BoardBehaviour& Behaviour() const { return m_behaviour; }

    RomDevice& Device(int row) { return m_devices[static_cast<std::size_t>(row)]; }
    const RomDevice& Device(int row) const { return m_devices[static_cast<std::size_t>(row)]; }

    // Carries out one complete request; no value when the board sends nothing back.
    std::optional<Answer> Handle(std::span<const std::uint8_t> request);

    // The first answer byte that the request after this one in an operation (the same command at the
    // next address) would get, without carrying it out: the cell's value for a read, BOARD_ACK otherwise.
    std::uint8_t NextAnswer(std::span<const std::uint8_t> request) const;

private:
    std::optional<Answer> Read(int row, std::uint16_t address);
    std::optional<Answer> Burn(int row, std::uint16_t address, std::uint8_t value);
    std::optional<Answer> Erase(int row);
    std::optional<Answer> Reply(std::vector<std::uint8_t> bytes, int workMs = 0) const;
    std::optional<Answer> WithStrays(std::optional<Answer> answer, std::uint16_t address);

    BoardBehaviour m_behaviour;
    std::array<RomDevice, 6> m_devices;
    std::mt19937 m_random;
    std::map<std::pair<int, std::uint16_t>, unsigned> m_flakyReads; // reads so far of a flaky cell
};

} // namespace fenro::boardsim
