#pragma once

#include <cstdint>
#include <optional>
#include <set>

namespace fenro::boardsim {

// How the virtual board answers: its timing and the faults it is told to show.
struct BoardBehaviour {
    int eraseMs = 50;                     // a chip erase answers this long after the request
    int latencyMs = 0;                    // every answer comes this much later
    bool silent = false;                  // never answers
    bool doubleAnswer = false;            // every read answer is followed by a second, different byte
    bool nibbleNoise = false;             // K556RT4 reads carry random upper four bits
    bool eraseFail = false;               // a chip erase answers the failure byte and erases nothing
    std::set<std::uint16_t> failBurnAt;   // burns at these addresses fail and change nothing
    std::set<std::uint16_t> forgetBurnAt; // burns at these addresses are acknowledged but change nothing
    std::set<std::uint16_t> dropReadAt;   // reads at these addresses get no answer
    std::set<std::uint16_t> flakyAt;      // every second read at these addresses has bit 0 flipped
    // A stray byte (the answer's complement) this long after the answer to a read or burn request: after
    // every one, or only after those at strayAt when it is not empty.
    std::optional<int> strayMs;
    std::set<std::uint16_t> strayAt;
};

} // namespace fenro::boardsim
