#pragma once

#include <cstdint>
#include <optional>

namespace fenro {

// Overwrite typing of hex digits in the hex view: the first digit of a byte is held (and shown in its
// cell), the second makes the byte. Anything but a hex digit is refused.
class HexTyping {
public:
    enum class Result { Refused, Held, Byte };

    // A typed character; on Byte, value is the byte to store.
    Result Type(char typed);
    std::uint8_t Value() const { return m_value; }
    // The digit held for the current cell, as it is shown ("5"); nothing between bytes.
    std::optional<char> Held() const { return m_held; }
    // The cell moved or the view changed: a held digit is dropped.
    void Drop() { m_held.reset(); }

    static std::optional<std::uint8_t> DigitValue(char c);

private:
    std::optional<char> m_held;
    std::uint8_t m_value = 0;
};

} // namespace fenro
