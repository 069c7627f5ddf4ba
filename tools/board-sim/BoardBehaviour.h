#pragma once

#include <cstdint>
#include <optional>
#include <set>

namespace fenro::boardsim {

// Bytes of no request that the board sends around its answers to read and burn requests.
struct StrayBehaviour {
    // After the answer, this long (drawn anew each time from minMs..maxMs).
    struct Delay {
        int minMs = 0;
        int maxMs = 0;
    };
    std::optional<Delay> afterAnswer;
    bool duringRequest = false; // while a request comes in, before its answer
    int chancePercent = 100;    // how many of the requests get them
    int count = 1;              // bytes each time
    std::set<std::uint16_t> at; // only requests at these addresses, when not empty
    // The firmware does one thing at a time: a request that comes in while a stray is due is taken up
    // only after the stray is out, and a stray is the complement of the answer the next request gets.
    // Otherwise a stray is the complement of the answer it follows, and goes out whatever comes in.
    bool sequential = false;

    bool Any() const { return afterAnswer.has_value() || duringRequest; }
};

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
    StrayBehaviour stray;
};

} // namespace fenro::boardsim
