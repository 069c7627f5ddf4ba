/*
 * Parses pasted hex text line by line. Each line is cut into tokens at separators, and a leading
 * Copy-format address is skipped. Every other token must be a run of digit pairs or a 0x-prefixed
 * value of one or two digits. The first bad token stops the parse with an error naming the token
 * and its line, and the bytes read so far are discarded.
 */
#include "editing/HexTextParser.h"

#include <cstddef>

namespace fenro {

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsSeparator(char c) {
    // '\n' is absent because Parse splits lines on it; the '\r' of a CRLF line ending becomes a
    // separator.
    return c == ' ' || c == '\t' || c == ',' || c == '\r';
}

bool AllDigits(std::string_view token) {
    for (const char c : token) {
        if (DigitValue(c) < 0) {
            return false;
        }
    }
    return true;
}

bool HasPrefix(std::string_view token) {
    return token.size() >= 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X');
}

// A line as Copy writes it: "0008 08 09 0A 0B 0C 0D 0E 0F".
bool IsCopyLine(const std::vector<std::string_view>& tokens) {
    // The last address digit must be 0 or 8, so 0008 and 0010 pass but 0009 does not. Nine tokens
    // allow the address plus eight bytes.
    if (tokens.size() < 2 || tokens.size() > 9 || tokens[0].size() != 4 || !AllDigits(tokens[0]) ||
        DigitValue(tokens[0][3]) % 8 != 0) {
        return false;
    }
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        if (tokens[i].size() != 2 || !AllDigits(tokens[i])) {
            return false;
        }
    }
    return true;
}

std::string Quoted(std::string_view token) {
    // Tokens longer than 20 characters are cut in the message, and "..." marks the cut.
    constexpr std::size_t kShown = 20;
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about "'" + std::string.
    std::string quoted(1, '\'');
    quoted.append(token.substr(0, kShown));
    quoted.append(token.size() > kShown ? "...'" : "'");
    return quoted;
}

} // namespace

HexTextParser::Result HexTextParser::Parse(std::string_view text) {
    Result result;
    // Each byte takes at least two characters, so half the text length is an upper bound on the
    // byte count.
    result.bytes.reserve(text.size() / 2);
    std::vector<std::string_view> tokens;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // With no newline left, the rest of the text is the last line and text becomes empty,
        // ending the loop. A text ending in '\n' therefore adds no empty final line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        tokens.clear();
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && IsSeparator(line[i])) {
                ++i;
            }
            const std::size_t start = i;
            while (i < line.size() && !IsSeparator(line[i])) {
                ++i;
            }
            if (i > start) {
                tokens.push_back(line.substr(start, i - start));
            }
        }
        const std::size_t first = IsCopyLine(tokens) ? 1 : 0;
        for (std::size_t t = first; t < tokens.size(); ++t) {
            std::string_view token = tokens[t];
            const bool prefixed = HasPrefix(token);
            if (prefixed) {
                token.remove_prefix(2);
            }
            // A prefixed token holds one or two digits ("0x5" gives 0x05). An unprefixed token
            // needs an even digit count and is read as pairs ("5A5B" gives 0x5A, 0x5B), so a lone
            // "5" is an error.
            const bool fits = prefixed ? token.size() == 1 || token.size() == 2 : token.size() % 2 == 0;
            // A bare "0x" is empty after the prefix is removed and fails here, because AllDigits
            // accepts an empty token.
            if (token.empty() || !AllDigits(token) || !fits) {
                result.error = "not a hexadecimal byte: ";
                result.error.append(Quoted(tokens[t])).append(" on line ").append(std::to_string(lineNumber));
                // Clearing the bytes means a failed paste yields nothing rather than a partial
                // run.
                result.bytes.clear();
                return result;
            }
            if (token.size() == 1) {
                result.bytes.push_back(static_cast<std::uint8_t>(DigitValue(token[0])));
                continue;
            }
            for (std::size_t d = 0; d < token.size(); d += 2) {
                result.bytes.push_back(
                    static_cast<std::uint8_t>(DigitValue(token[d]) * 16 + DigitValue(token[d + 1])));
            }
        }
    }
    return result;
}

} // namespace fenro
