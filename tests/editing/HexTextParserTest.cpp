/*
 * Checks that HexTextParser::Parse reads both lines copied from the hex view, whose leading
 * four-digit address is dropped, and free hex text with separators, 0x prefixes and runs of digit
 * pairs. Any other token gives an error naming that token and its 1-based line, and no bytes are
 * returned.
 */
#include "editing/HexTextParser.h"

#include <gtest/gtest.h>

#include <vector>

namespace fenro {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(HexTextParser, ReadsCopyLinesAndFreeHexText) {
    struct Case {
        const char* name;
        const char* text;
        Bytes bytes;
    };
    // In "0010 5678" the address is kept as data because a four-digit token follows it. In "0x5" a
    // single digit after the prefix gives 0x05, while "DEADbeef" is split into four digit pairs.
    const std::vector<Case> cases{
        {"Copy rows", "0000 00 01 02 03 04 05 06 07\n0008 08 09\n", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"Copy cells", "0A 1B 2C", {0x0A, 0x1B, 0x2C}},
        {"CR LF, commas, tabs, prefixes", "0x0a,0X1b\r\n\t0x2C, 0x5", {0x0A, 0x1B, 0x2C, 0x05}},
        {"runs of digits", "DEADbeef\n00", {0xDE, 0xAD, 0xBE, 0xEF, 0x00}},
        // Four digits not at a multiple of 8, or followed by something other than bytes, are data.
        {"not an address", "1234 56", {0x12, 0x34, 0x56}},
        {"not a Copy line", "0010 5678", {0x00, 0x10, 0x56, 0x78}},
        {"empty", " \r\n ,", {}},
    };
    // Every case must parse without an error. "empty" shows that text made only of separators
    // gives no bytes rather than an error.
    for (const Case& c : cases) {
        const auto result = HexTextParser::Parse(c.text);
        EXPECT_EQ(result.error, "") << c.name;
        EXPECT_EQ(result.bytes, c.bytes) << c.name;
    }
}

// An unprefixed run needs an even count of digits, so "ABC" fails. After a prefix one or two
// digits pass and none or three fail. ";" is not a separator, so "0A;1B" is refused whole.
TEST(HexTextParser, RefusesAnythingElseNamingTheTokenAndLine) {
    for (const auto& [text, error] : std::vector<std::pair<const char*, const char*>>{
             {"0A 1B\nABC", "not a hexadecimal byte: 'ABC' on line 2"},
             {"0A zz", "not a hexadecimal byte: 'zz' on line 1"},
             {"0x", "not a hexadecimal byte: '0x' on line 1"},
             {"0x123", "not a hexadecimal byte: '0x123' on line 1"},
             {"0A;1B", "not a hexadecimal byte: '0A;1B' on line 1"},
         }) {
        const auto result = HexTextParser::Parse(text);
        EXPECT_EQ(result.error, error) << text;
        EXPECT_TRUE(result.bytes.empty()) << text;
    }
}

} // namespace
} // namespace fenro
