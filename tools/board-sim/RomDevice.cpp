/*
 * Models a device's cells in a vector sized from its type and filled with its blank value. Every
 * address passes through Wrap, and Burn and Load pass values through Stored, so a four-bit device
 * keeps only the low nibble.
 */
#include "RomDevice.h"

#include <algorithm>

namespace fenro::boardsim {

namespace {

std::uint8_t Stored(CellKind kind, std::uint8_t value) {
    return kind == CellKind::SetLowNibble ? static_cast<std::uint8_t>(value & 0x0F) : value;
}

} // namespace

RomDevice::RomDevice(const DeviceType& type)
    : m_type(type), m_cells(static_cast<std::size_t>(type.size), type.blankValue) {}

std::uint16_t RomDevice::Wrap(std::uint16_t address) const {
    // For a 512-byte device, address 0x0205 (517) reaches cell 5.
    return static_cast<std::uint16_t>(address % m_cells.size());
}

std::uint8_t RomDevice::Read(std::uint16_t address) const {
    return m_cells[Wrap(address)];
}

bool RomDevice::Burn(std::uint16_t address, std::uint8_t value) {
    std::uint8_t& cell = m_cells[Wrap(address)];
    const std::uint8_t wanted = Stored(Kind(), value);
    switch (Kind()) {
    // Bits can only go from 1 to 0: a cell of 0xF0 burned with 0x0F becomes 0x00, and Burn returns
    // false.
    case CellKind::ClearOnly:
        cell = static_cast<std::uint8_t>(cell & wanted);
        break;
    case CellKind::SetLowNibble:
        // Bits can only be set: a cell of 0x05 burned with 0x0A becomes 0x0F, and Burn returns
        // false.
        cell = static_cast<std::uint8_t>(cell | wanted);
        break;
    case CellKind::Any:
        cell = wanted;
        break;
    }
    return cell == wanted;
}

void RomDevice::Erase() {
    // The fill is 0xFF for every kind, whatever the type's blank value.
    std::fill(m_cells.begin(), m_cells.end(), std::uint8_t{0xFF});
}

bool RomDevice::Load(std::span<const std::uint8_t> contents) {
    if (contents.size() != m_cells.size()) {
        return false;
    }
    std::transform(contents.begin(), contents.end(), m_cells.begin(),
                   [this](std::uint8_t value) { return Stored(Kind(), value); });
    return true;
}

} // namespace fenro::boardsim
