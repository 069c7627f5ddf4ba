/*
 * Cuts requests out of the byte stream using the command bytes in FirmwareTable. RequestLength
 * looks up how long the request a command starts is, and Push gathers bytes in m_partial until
 * that many are in.
 */
#include "RequestFramer.h"

#include "FirmwareTable.h"

namespace fenro::boardsim {

// The two fixed commands are checked first, then the rows in order, and the first match wins.
int RequestFramer::RequestLength(std::uint8_t command) {
    if (command == FirmwareTable::FENRO_RESTART || command == FirmwareTable::RUN_ADDRESS) {
        return 1;
    }
    for (const DeviceType& type : FirmwareTable::kRows) {
        if (command == type.readCommand) {
            return 3;
        }
        if (command == type.burnCommand) {
            return 4;
        }
        if (command == type.eraseCommand) {
            return 1;
        }
    }
    return 0;
}

std::optional<std::vector<std::uint8_t>> RequestFramer::Push(std::uint8_t byte) {
    // Only a request's first byte is looked up; the bytes after it are taken whatever their value.
    if (m_partial.empty()) {
        m_expected = RequestLength(byte);
        if (m_expected == 0) {
            return std::nullopt;
        }
    }
    m_partial.push_back(byte);
    if (static_cast<int>(m_partial.size()) < m_expected) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> request;
    // The swap leaves m_partial empty, so the next byte starts a new request.
    request.swap(m_partial);
    return request;
}

} // namespace fenro::boardsim
