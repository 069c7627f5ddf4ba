#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace fenro {

// Binary to hexadecimal text, fed block by block: each byte becomes two upper-case digits, high digit first,
// and CR LF follows every eighth byte counted over the whole stream.
class HexTextEncoder {
public:
    // Room Encode needs for an input block of this size.
    static constexpr std::size_t MaxOutput(std::size_t inputSize) {
        return inputSize * 2 + (inputSize / 8 + 1) * 2;
    }

    // Writes the text for bytes to out (at least MaxOutput(bytes.size()) long) and returns its length.
    std::size_t Encode(std::span<const std::uint8_t> bytes, std::uint8_t* out);

private:
    unsigned m_inLine = 0; // bytes written since the last line break, 0-7
};

} // namespace fenro
