/*
 * Turns typed characters into bytes two hex digits at a time, keeping the first digit between
 * calls as an upper-case character.
 */
#include "hexedit/HexTyping.h"

namespace fenro {

std::optional<std::uint8_t> HexTyping::DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint8_t>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<std::uint8_t>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<std::uint8_t>(c - 'A' + 10);
    }
    return std::nullopt;
}

HexTyping::Result HexTyping::Type(char typed) {
    const std::optional<std::uint8_t> digit = DigitValue(typed);
    if (!digit) {
        return Result::Refused;
    }
    if (!m_held) {
        // Held in upper case, so a typed 'a' shows as 'A'.
        m_held = static_cast<char>(*digit < 10 ? '0' + *digit : 'A' + *digit - 10);
        return Result::Held;
    }
    // The held digit is the high nibble: "5" then "a" gives 0x5A.
    m_value = static_cast<std::uint8_t>((*DigitValue(*m_held) << 4) | *digit);
    m_held.reset();
    return Result::Byte;
}

} // namespace fenro
