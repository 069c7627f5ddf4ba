#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace fenro {

// Hexadecimal text to binary, fed block by block: digits of either case are paired in order across the
// whole stream, high digit first; every other byte is skipped and does not break a pair. A digit still
// waiting for its partner when the stream ends is dropped.
class HexTextDecoder {
public:
    // Room Decode needs for an input block of this size.
    static constexpr std::size_t MaxOutput(std::size_t inputSize) { return inputSize / 2 + 1; }

    // Writes the bytes completed by text to out (at least MaxOutput(text.size()) long) and returns their
    // count.
    std::size_t Decode(std::span<const std::uint8_t> text, std::uint8_t* out);

private:
    bool m_highPending = false;
    std::uint8_t m_pending = 0;
};

} // namespace fenro
