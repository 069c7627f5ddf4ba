#pragma once

#include <array>
#include <cstdint>

namespace fenro {

enum OperationState : std::int32_t {
    OpIdle = 0,
    OpRead = 3,
    OpBurn = 4,
    OpCompare = 5,
    OpBlankCheck = 6,
};

// The one record of the running timer-driven operation. All zero at start: idle, row 0.
struct OperationContext {
    OperationState state = OpIdle;
    // Row taken by the most recent device command that got past its connection step with a valid
    // selection; it keeps its value after the operation ends (File > Read to Buffer uses its blank value).
    std::uint8_t row = 0;
    std::uint8_t command = 0;
    std::uint16_t address = 0;
    std::uint16_t remaining = 0;
    bool sendNext = false;
    std::uint32_t timeoutTicks = 0;
    std::array<std::uint8_t, 4> request{};
};

} // namespace fenro
