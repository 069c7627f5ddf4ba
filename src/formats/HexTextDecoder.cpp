/*
 * Turns hex digits into bytes through a 256-entry table of digit values. A high digit still
 * waiting at the end of a block is carried to the next call in m_highPending and m_pending; they
 * are copied into locals for the loop and stored back once at the end.
 */
#include "formats/HexTextDecoder.h"

#include <array>

namespace fenro {

namespace {

// Table mark for a byte that is not a hex digit; every real digit value is below 0x10.
constexpr std::uint8_t kNotDigit = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDigitValues() {
    std::array<std::uint8_t, 256> values{};
    values.fill(kNotDigit);
    for (unsigned c = '0'; c <= '9'; ++c) {
        values[c] = static_cast<std::uint8_t>(c - '0');
    }
    for (unsigned c = 'A'; c <= 'F'; ++c) {
        values[c] = static_cast<std::uint8_t>(c - 'A' + 10);
        values[c + ('a' - 'A')] = static_cast<std::uint8_t>(c - 'A' + 10);
    }
    return values;
}

constexpr auto kDigitValues = MakeDigitValues();

} // namespace

std::size_t HexTextDecoder::Decode(std::span<const std::uint8_t> text, std::uint8_t* out) {
    std::uint8_t* const start = out;
    const std::uint8_t* in = text.data();
    const std::uint8_t* const end = in + text.size();
    bool highPending = m_highPending;
    std::uint8_t pending = m_pending;
    while (in != end) {
        if (!highPending && end - in >= 2) {
            // The common case: two digits side by side.
            const std::uint8_t high = kDigitValues[in[0]];
            const std::uint8_t low = kDigitValues[in[1]];
            // The OR of both values is below 0x10 only when both bytes are digits, because
            // kNotDigit has its high bits set. Otherwise the loop takes the one-byte path below.
            if ((high | low) < 0x10) {
                *out++ = static_cast<std::uint8_t>(high << 4 | low);
                in += 2;
                continue;
            }
        }
        // One byte per turn, skipping non-digits. For example, "A B" makes A pending as 0xA0,
        // skips the blank, and then B completes 0xAB.
        const std::uint8_t value = kDigitValues[*in++];
        if (value == kNotDigit) {
            continue;
        }
        if (!highPending) {
            pending = static_cast<std::uint8_t>(value << 4);
            highPending = true;
        } else {
            *out++ = static_cast<std::uint8_t>(pending | value);
            highPending = false;
        }
    }
    m_highPending = highPending;
    m_pending = pending;
    return static_cast<std::size_t>(out - start);
}

} // namespace fenro
