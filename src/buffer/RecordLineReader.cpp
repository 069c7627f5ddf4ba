#include "buffer/RecordLineReader.h"

namespace fenro {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

RecordLineReader::RecordLineReader(std::span<const std::uint8_t> text)
    : m_text(reinterpret_cast<const char*>(text.data()), text.size()) {}

bool RecordLineReader::Next(std::string_view& line) {
    while (m_pos < m_text.size()) {
        std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos) {
            end = m_text.size();
        }
        std::string_view current = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        ++m_line;
        while (!current.empty() &&
               (current.back() == '\r' || current.back() == ' ' || current.back() == '\t')) {
            current.remove_suffix(1);
        }
        if (!current.empty()) {
            line = current;
            return true;
        }
    }
    return false;
}

bool RecordLineReader::DecodeHex(std::string_view digits, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    if (digits.size() % 2 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexValue(digits[i]);
        const int low = HexValue(digits[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return true;
}

} // namespace fenro
