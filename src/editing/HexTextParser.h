#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// Bytes from hexadecimal text as users paste it: pairs of digits in either case, separated or not by
// spaces, tabs, commas and line breaks, each token with or without a "0x" prefix ("0x5" is one byte). A
// line in the hex view's Copy format ("0008 08 09 0A" : an address that is a multiple of 8 in four digits,
// then one to eight two-digit bytes) loses its address.
class HexTextParser {
public:
    struct Result {
        std::vector<std::uint8_t> bytes;
        std::string error; // empty when the whole text was read, else what is wrong and where
    };

    static Result Parse(std::string_view text);
};

} // namespace fenro
