#pragma once

#include "FirmwareTable.h"

#include <cstdint>
#include <span>
#include <vector>

namespace fenro::boardsim {

// One device in the board's socket, with the physics of its cells: what a burn can change, what it keeps.
class RomDevice {
public:
    explicit RomDevice(const DeviceType& type);

    const DeviceType& Type() const { return m_type; }
    CellKind Kind() const { return m_type.cells; }
    int Size() const { return static_cast<int>(m_cells.size()); }

    // Address lines beyond the device's size are not connected, so addresses wrap.
    std::uint16_t Wrap(std::uint16_t address) const;

    std::uint8_t Read(std::uint16_t address) const;
    // Programs the cell; false when it cannot hold value. The bits the cell can take are programmed
    // all the same, as on a real chip.
    bool Burn(std::uint16_t address, std::uint8_t value);
    // Fills the device with 0xFF, as the AT28C16/64 chip erase does.
    void Erase();

    // False (device unchanged) unless contents has exactly Size() bytes; a 4-bit device keeps the low four
    // bits of each.
    bool Load(std::span<const std::uint8_t> contents);
    const std::vector<std::uint8_t>& Contents() const { return m_cells; }

private:
    const DeviceType& m_type;
    std::vector<std::uint8_t> m_cells;
};

} // namespace fenro::boardsim
