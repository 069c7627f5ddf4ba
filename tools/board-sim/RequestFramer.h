#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace fenro::boardsim {

// Cuts the received byte stream into requests. The command byte gives the length (1, 3 or 4 bytes); a
// request is complete only when all its bytes are in. A byte that starts no request is dropped.
class RequestFramer {
public:
    // Length of the request that command starts; 0 for a byte that is no command.
    static int RequestLength(std::uint8_t command);

    // The complete request when byte finishes one.
    std::optional<std::vector<std::uint8_t>> Push(std::uint8_t byte);

private:
    std::vector<std::uint8_t> m_partial;
    int m_expected = 0;
};

} // namespace fenro::boardsim
