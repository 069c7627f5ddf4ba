#include "VirtualBoard.h"

#include "programmer/BoardProtocol.h"
#include "programmer/RomTypeTable.h"

#include <utility>

namespace fenro::boardsim {

VirtualBoard::VirtualBoard(BoardBehaviour behaviour, std::uint32_t noiseSeed)
    : m_behaviour(std::move(behaviour)), m_devices{{RomDevice(RomTypeTable::Row(0)),
                                                    RomDevice(RomTypeTable::Row(1)),
                                                    RomDevice(RomTypeTable::Row(2)),
                                                    RomDevice(RomTypeTable::Row(3)),
                                                    RomDevice(RomTypeTable::Row(4)),
                                                    RomDevice(RomTypeTable::Row(5))}},
      m_noise(noiseSeed) {
    static_assert(RomTypeTable::kRowCount == 6);
}

std::optional<VirtualBoard::Answer> VirtualBoard::Handle(std::span<const std::uint8_t> request) {
    if (request.empty()) {
        return std::nullopt;
    }
    const std::uint8_t command = request[0];
    if (command == BoardProtocol::FENRO_RESTART) {
        return Reply({BoardProtocol::BOARD_ACK});
    }
    if (command == BoardProtocol::RUN_ADDRESS) {
        return std::nullopt;
    }
    const auto address = [&request] { return static_cast<std::uint16_t>(request[1] | (request[2] << 8)); };
    for (int row = 0; row < RomTypeTable::kRowCount; ++row) {
        if (command == BoardProtocol::READ_BYTE(row) && request.size() == 3) {
            return WithStray(Read(row, address()), address());
        }
        if (command == BoardProtocol::BURN_BYTE(row) && request.size() == 4) {
            return WithStray(Burn(row, address(), request[3]), address());
        }
        if (command == BoardProtocol::ERASE_CHIP(row) && request.size() == 1) {
            return Erase(row);
        }
    }
    return std::nullopt;
}

std::optional<VirtualBoard::Answer> VirtualBoard::Read(int row, std::uint16_t address) {
    const RomDevice& device = Device(row);
    if (m_behaviour.dropReadAt.contains(device.Wrap(address))) {
        return std::nullopt;
    }
    std::uint8_t value = device.Read(address);
    const std::uint16_t cell = device.Wrap(address);
    if (m_behaviour.flakyAt.contains(cell) && m_flakyReads[{row, cell}]++ % 2 == 1) {
        value ^= 0x01; // a cell on the edge, or a pin that barely touches
    }
    if (m_behaviour.nibbleNoise && device.Kind() == RomDevice::CellKind::SetLowNibble) {
        // The upper four data lines of a 4-bit chip float.
        value = static_cast<std::uint8_t>((value & 0x0F) | ((m_noise() & 0x0F) << 4));
    }
    if (m_behaviour.doubleAnswer) {
        return Reply({value, static_cast<std::uint8_t>(~value)});
    }
    return Reply({value});
}

std::optional<VirtualBoard::Answer> VirtualBoard::Burn(int row, std::uint16_t address, std::uint8_t value) {
    RomDevice& device = Device(row);
    if (m_behaviour.failBurnAt.contains(device.Wrap(address))) {
        return Reply({kBurnFailed});
    }
    if (m_behaviour.forgetBurnAt.contains(device.Wrap(address))) {
        return Reply({BoardProtocol::BOARD_ACK}); // a weak cell: only reading it back shows
    }
    return Reply({device.Burn(address, value) ? BoardProtocol::BOARD_ACK : kBurnFailed});
}

std::optional<VirtualBoard::Answer> VirtualBoard::Erase(int row) {
    if (m_behaviour.eraseFail) {
        return Reply({kBurnFailed}, m_behaviour.eraseMs);
    }
    Device(row).Erase();
    return Reply({BoardProtocol::BOARD_ACK}, m_behaviour.eraseMs);
}

std::optional<VirtualBoard::Answer> VirtualBoard::Reply(std::vector<std::uint8_t> bytes, int workMs) const {
    if (m_behaviour.silent) {
        return std::nullopt;
    }
    return Answer{std::move(bytes), workMs + m_behaviour.latencyMs, std::nullopt, 0};
}

std::optional<VirtualBoard::Answer> VirtualBoard::WithStray(std::optional<Answer> answer,
                                                            std::uint16_t address) const {
    if (!answer || answer->bytes.empty() || !m_behaviour.strayMs ||
        (!m_behaviour.strayAt.empty() && !m_behaviour.strayAt.contains(address))) {
        return answer;
    }
    answer->stray = static_cast<std::uint8_t>(~answer->bytes.front());
    answer->strayMs = *m_behaviour.strayMs;
    return answer;
}

} // namespace fenro::boardsim
