#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace fenro {

// Appends the hex digits of a record's fields to a text, upper case, and sums the bytes for the checksum.
class RecordLineWriter {
public:
    explicit RecordLineWriter(std::string& text) : m_text(text) {}

    void Byte(std::uint8_t value);
    void Bytes(std::span<const std::uint8_t> values);
    // The byte sum so far, modulo 256.
    std::uint8_t Sum() const { return m_sum; }

private:
    std::string& m_text;
    std::uint8_t m_sum = 0;
};

} // namespace fenro
