/*
 * Walks a record file's text line by line without copying. Each returned line is trimmed of spaces
 * and tabs, and blank lines are skipped. Every line passed, blank or not, is counted in m_line.
 * HexValue accepts digits of either case, and AllHexDigits and DecodeHex both build on it.
 */
#include "buffer/RecordLineReader.h"

#include <algorithm>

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
    : m_text(reinterpret_cast<const char*>(text.data()), text.size()) {
    // Editors on some systems start a UTF-8 text with a byte-order mark.
    if (m_text.starts_with("\xEF\xBB\xBF")) {
        // Skipping the three mark bytes keeps them out of the first line.
        m_pos = 3;
    }
}

bool RecordLineReader::Next(std::string_view& line) {
    constexpr std::string_view kBlanks = " \t";
    while (m_pos < m_text.size()) {
        std::size_t end = m_text.find_first_of("\r\n", m_pos);
        if (end == std::string_view::npos) {
            end = m_text.size();
        }
        std::string_view current = m_text.substr(m_pos, end - m_pos);
        // CR LF is one line end; a lone CR (old Mac tools) is one too.
        m_pos = end + (m_text.substr(end, 2) == "\r\n" ? 2 : 1);
        ++m_line;
        const std::size_t first = current.find_first_not_of(kBlanks);
        current = first == std::string_view::npos
                      ? std::string_view()
                      : current.substr(first, current.find_last_not_of(kBlanks) - first + 1);
        if (!current.empty()) {
            line = current;
            return true;
        }
    }
    return false;
}

bool RecordLineReader::AllHexDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return HexValue(c) >= 0; });
}

bool RecordLineReader::DecodeHex(std::string_view digits, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    // An odd digit count fails with bytes empty; a bad digit fails with the pairs before it kept,
    // e.g. "AB1G" leaves {0xAB}.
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
