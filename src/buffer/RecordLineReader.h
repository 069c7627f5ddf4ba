#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace fenro {

// Walks the lines of a HEX or S-record text: LF, CR LF or a lone CR ends a line, a UTF-8 byte-order mark
// at the start is skipped, spaces and tabs around a line are dropped, blank lines are skipped. Lines are
// numbered from 1 as an editor shows them.
class RecordLineReader {
public:
    explicit RecordLineReader(std::span<const std::uint8_t> text);

    // The next non-blank line, trimmed; false at the end of the text.
    bool Next(std::string_view& line);
    // Number of the line Next returned last; after the end, of the last line of the text.
    std::size_t LineNumber() const { return m_line; }

    // Decodes pairs of hex digits of either case; false on an odd count or a non-hex character.
    static bool DecodeHex(std::string_view digits, std::vector<std::uint8_t>& bytes);
    // True when text is not empty and holds only hex digits of either case.
    static bool AllHexDigits(std::string_view text);

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_line = 0;
};

} // namespace fenro
