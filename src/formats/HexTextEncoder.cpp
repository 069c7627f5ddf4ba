/*
 * Turns bytes into hex text through a 256-entry table of upper-case digit pairs. m_inLine keeps
 * the position within the current line across calls, so CR LF falls after every eighth byte of the
 * whole stream, not of each block.
 */
#include "formats/HexTextEncoder.h"

#include <array>
#include <cstring>

namespace fenro {

namespace {

constexpr std::array<std::array<std::uint8_t, 2>, 256> MakeDigitPairs() {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::array<std::array<std::uint8_t, 2>, 256> pairs{};
    for (unsigned value = 0; value < 256; ++value) {
        pairs[value][0] = static_cast<std::uint8_t>(kDigits[value >> 4]);
        pairs[value][1] = static_cast<std::uint8_t>(kDigits[value & 0x0F]);
    }
    return pairs;
}

constexpr auto kDigitPairs = MakeDigitPairs();

} // namespace

std::size_t HexTextEncoder::Encode(std::span<const std::uint8_t> bytes, std::uint8_t* out) {
    std::uint8_t* const start = out;
    const std::uint8_t* in = bytes.data();
    const std::uint8_t* const end = in + bytes.size();

    auto one = [&](std::uint8_t value) {
        std::memcpy(out, kDigitPairs[value].data(), 2);
        out += 2;
        // Ends the line on its eighth byte. For example, with m_inLine at 5 on entry, three more
        // bytes finish the line and reset the count.
        if (++m_inLine == 8) {
            out[0] = '\r';
            out[1] = '\n';
            out += 2;
            m_inLine = 0;
        }
    };

    // Finish a line begun in an earlier block, then whole lines of eight bytes, then the rest.
    while (m_inLine != 0 && in != end) {
        one(*in++);
    }
    // Here m_inLine is 0, so eight bytes make exactly one line of 16 digits plus CR LF (18 bytes)
    // without touching the count.
    while (end - in >= 8) {
        for (int i = 0; i < 8; ++i) {
            std::memcpy(out + 2 * i, kDigitPairs[in[i]].data(), 2);
        }
        out[16] = '\r';
        out[17] = '\n';
        out += 18;
        in += 8;
    }
    while (in != end) {
        one(*in++);
    }
    return static_cast<std::size_t>(out - start);
}

} // namespace fenro
