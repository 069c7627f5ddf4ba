/*
 * Writes each byte as two upper-case hex digits onto the borrowed text and keeps a modulo-256 sum
 * of every byte written, from which the caller appends a checksum.
 */
#include "formats/RecordLineWriter.h"

namespace fenro {

void RecordLineWriter::Byte(std::uint8_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    m_text.push_back(kDigits[value >> 4]);
    m_text.push_back(kDigits[value & 0x0F]);
    m_sum = static_cast<std::uint8_t>(m_sum + value);
}

void RecordLineWriter::Bytes(std::span<const std::uint8_t> values) {
    for (const std::uint8_t value : values) {
        Byte(value);
    }
}

} // namespace fenro
