#include "RequestFramer.h"

#include "programmer/BoardProtocol.h"
#include "programmer/RomTypeTable.h"

namespace fenro::boardsim {

int RequestFramer::RequestLength(std::uint8_t command) {
    if (command == BoardProtocol::FENRO_RESTART || command == BoardProtocol::RUN_ADDRESS) {
        return 1;
    }
    for (int row = 0; row < RomTypeTable::kRowCount; ++row) {
        if (command == BoardProtocol::READ_BYTE(row)) {
            return 3;
        }
        if (command == BoardProtocol::BURN_BYTE(row)) {
            return 4;
        }
        if (command == BoardProtocol::ERASE_CHIP(row)) {
            return 1;
        }
    }
    return 0;
}

std::optional<std::vector<std::uint8_t>> RequestFramer::Push(std::uint8_t byte) {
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
    request.swap(m_partial);
    return request;
}

} // namespace fenro::boardsim
