/*
 * Simulates the programmer board's firmware. Handle takes one complete request and matches its
 * first byte and its length against each ROM type row's read, burn and erase commands. Read, Burn
 * and Erase check the BoardBehaviour fault sets before they touch that row's RomDevice, and build
 * their answer through Reply, which adds the work time and the latency. Answers to reads and burns
 * then pass through WithStrays. Stray chances, stray delays and nibble noise all draw from one
 * seeded generator, so the order of the draws decides what a given seed produces.
 */
#include "VirtualBoard.h"

#include "FirmwareTable.h"

#include <utility>

namespace fenro::boardsim {

VirtualBoard::VirtualBoard(BoardBehaviour behaviour, std::uint32_t seed)
    : m_behaviour(std::move(behaviour)), m_devices{{RomDevice(FirmwareTable::Row(0)),
                                                    RomDevice(FirmwareTable::Row(1)),
                                                    RomDevice(FirmwareTable::Row(2)),
                                                    RomDevice(FirmwareTable::Row(3)),
                                                    RomDevice(FirmwareTable::Row(4)),
                                                    RomDevice(FirmwareTable::Row(5))}},
      m_random(seed) {
    // The devices are built in index order, so m_devices[i] always belongs to table row i; the
    // assert keeps the six listed entries in step with kRowCount.
    static_assert(FirmwareTable::kRowCount == 6);
}

std::optional<VirtualBoard::Answer> VirtualBoard::Handle(std::span<const std::uint8_t> request) {
    if (request.empty()) {
        return std::nullopt;
    }
    const std::uint8_t command = request[0];
    // A restart is acknowledged whatever its length, and a run-address request never gets an
    // answer.
    if (command == FirmwareTable::FENRO_RESTART) {
        return Reply({FirmwareTable::BOARD_ACK});
    }
    if (command == FirmwareTable::RUN_ADDRESS) {
        return std::nullopt;
    }
    // This is a lambda, not a value, so request[1] and request[2] are read only after a size check
    // below proves there are three bytes; the low byte comes first, so the bytes 0x34, 0x12 give
    // address 0x1234.
    const auto address = [&request] { return static_cast<std::uint16_t>(request[1] | (request[2] << 8)); };
    // Rows are tried in order and the first match of command and length wins; a known command with
    // the wrong length falls through to no answer.
    for (int row = 0; row < FirmwareTable::kRowCount; ++row) {
        const DeviceType& type = FirmwareTable::Row(row);
        if (command == type.readCommand && request.size() == 3) {
            return WithStrays(Read(row, address()), address());
        }
        if (command == type.burnCommand && request.size() == 4) {
            return WithStrays(Burn(row, address(), request[3]), address());
        }
        if (command == type.eraseCommand && request.size() == 1) {
            return Erase(row);
        }
    }
    return std::nullopt;
}

std::optional<VirtualBoard::Answer> VirtualBoard::Read(int row, std::uint16_t address) {
    const RomDevice& device = Device(row);
    // The fault sets are looked up with the wrapped address, the same cell value that keys the
    // flaky-read counter below.
    if (m_behaviour.dropReadAt.contains(device.Wrap(address))) {
        return std::nullopt;
    }
    std::uint8_t value = device.Read(address);
    const std::uint16_t cell = device.Wrap(address);
    // Every read of a flaky cell advances its counter, and the 2nd, 4th and later even-numbered
    // reads flip bit 0: a cell holding 0x5A reads as 0x5A, 0x5B, 0x5A.
    if (m_behaviour.flakyAt.contains(cell) && m_flakyReads[{row, cell}]++ % 2 == 1) {
        value ^= 0x01; // a cell on the edge, or a pin that barely touches
    }
    if (m_behaviour.nibbleNoise && device.Kind() == CellKind::SetLowNibble) {
        // The upper four data lines of a 4-bit chip float.
        value = static_cast<std::uint8_t>((value & 0x0F) | ((m_random() & 0x0F) << 4));
    }
    if (m_behaviour.doubleAnswer) {
        // Sends the value followed by its complement, for example 0x3C then 0xC3.
        return Reply({value, static_cast<std::uint8_t>(~value)});
    }
    return Reply({value});
}

std::optional<VirtualBoard::Answer> VirtualBoard::Burn(int row, std::uint16_t address, std::uint8_t value) {
    RomDevice& device = Device(row);
    // A failing cell answers kBurnFailed and a forgetting cell answers BOARD_ACK; in both cases
    // the device is not written.
    if (m_behaviour.failBurnAt.contains(device.Wrap(address))) {
        return Reply({kBurnFailed});
    }
    if (m_behaviour.forgetBurnAt.contains(device.Wrap(address))) {
        return Reply({FirmwareTable::BOARD_ACK}); // a weak cell: only reading it back shows
    }
    // Otherwise the device's own Burn decides between the acknowledgement and kBurnFailed.
    return Reply({device.Burn(address, value) ? FirmwareTable::BOARD_ACK : kBurnFailed});
}

std::optional<VirtualBoard::Answer> VirtualBoard::Erase(int row) {
    if (m_behaviour.eraseFail) {
        // A failing erase still takes eraseMs before it answers, just as a good one does.
        return Reply({kBurnFailed}, m_behaviour.eraseMs);
    }
    Device(row).Erase();
    return Reply({FirmwareTable::BOARD_ACK}, m_behaviour.eraseMs);
}

std::optional<VirtualBoard::Answer> VirtualBoard::Reply(std::vector<std::uint8_t> bytes, int workMs) const {
    // The device work has already been done by the time Reply runs, so a silent board still burns
    // and erases; it only drops the answer.
    if (m_behaviour.silent) {
        return std::nullopt;
    }
    Answer answer;
    answer.bytes = std::move(bytes);
    // For example, eraseMs 2000 and latencyMs 5 give a delay of 2005 ms.
    answer.delayMs = workMs + m_behaviour.latencyMs;
    return answer;
}

std::optional<VirtualBoard::Answer> VirtualBoard::WithStrays(std::optional<Answer> answer,
                                                             std::uint16_t address) {
    const StrayBehaviour& stray = m_behaviour.stray;
    // No random number is drawn when there is no answer, when the answer is empty, when no stray
    // behaviour is set, or when the address is outside a non-empty at set.
    if (!answer || answer->bytes.empty() || !stray.Any() ||
        (!stray.at.empty() && !stray.at.contains(address))) {
        return answer;
    }
    // Drawn for every request the strays may follow, so a seed gives the same choices for the same requests.
    if (std::uniform_int_distribution<int>(0, 99)(m_random) >= stray.chancePercent) {
        return answer;
    }
    if (stray.duringRequest) {
        answer->straysBefore = stray.count;
    }
    if (stray.afterAnswer) {
        answer->straysAfter = stray.count;
        // The delay is drawn uniformly from minMs to maxMs inclusive, and only when strays are to
        // follow the answer.
        answer->strayAfterMs =
            std::uniform_int_distribution<int>(stray.afterAnswer->minMs, stray.afterAnswer->maxMs)(m_random);
    }
    return answer;
}

std::uint8_t VirtualBoard::NextAnswer(std::span<const std::uint8_t> request) const {
    // Only a three-byte request can be a read, so any other length predicts BOARD_ACK.
    if (request.size() != 3) {
        return FirmwareTable::BOARD_ACK;
    }
    for (int row = 0; row < FirmwareTable::kRowCount; ++row) {
        if (request[0] == FirmwareTable::Row(row).readCommand) {
            // The sum is computed as an int and then cut to 16 bits, so 0xFFFF is followed by
            // 0x0000; the device is read directly, without any of Read's drop, flaky or noise
            // handling.
            return Device(row).Read(static_cast<std::uint16_t>((request[1] | (request[2] << 8)) + 1));
        }
    }
    return FirmwareTable::BOARD_ACK;
}

} // namespace fenro::boardsim
