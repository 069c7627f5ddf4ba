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
        int delayMs = 0;                   // how long the board works before the bytes go out
        std::optional<std::uint8_t> stray; // a byte of no request, strayMs after the answer
        int strayMs = 0;
    };

    explicit VirtualBoard(BoardBehaviour behaviour, std::uint32_t noiseSeed = std::random_device{}());

    RomDevice& Device(int row) { return m_devices[static_cast<std::size_t>(row)]; }
    const RomDevice& Device(int row) const { return m_devices[static_cast<std::size_t>(row)]; }

    // Carries out one complete request; no value when the board sends nothing back.
    std::optional<Answer> Handle(std::span<const std::uint8_t> request);

private:
    std::optional<Answer> Read(int row, std::uint16_t address);
    std::optional<Answer> Burn(int row, std::uint16_t address, std::uint8_t value);
    std::optional<Answer> Erase(int row);
    std::optional<Answer> Reply(std::vector<std::uint8_t> bytes, int workMs = 0) const;
    std::optional<Answer> WithStray(std::optional<Answer> answer, std::uint16_t address) const;

    BoardBehaviour m_behaviour;
    std::array<RomDevice, 6> m_devices;
    std::mt19937 m_noise;
    std::map<std::pair<int, std::uint16_t>, unsigned> m_flakyReads; // reads so far of a flaky cell
};

} // namespace fenro::boardsim
