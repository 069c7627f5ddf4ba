/*
 * Tests the conversion of bar-separated filter texts into the NUL-separated list a Windows file
 * dialog takes, and the default extension taken from a pattern.
 */
#include "win32app/FileDialogFilter.h"

#include <gtest/gtest.h>

#include <string>

namespace fenro {
namespace {

using namespace std::string_literals;

TEST(FileDialogFilterTest, PairsBecomeNulEndedStringsWithAnEmptyOneLast) {
    struct Case {
        const char* filter;
        const char* more;
        std::string list;
    };
    // Each description and pattern become two NUL-ended strings, and one more NUL ends the list. A
    // description left without a pattern is dropped, and a filter with no pairs gives an empty
    // string rather than a lone NUL.
    for (const Case& c : {
             Case{"Binary Files (*.bin)|*.bin|All Files (*.*)|*.*||", "",
                  "Binary Files (*.bin)\0*.bin\0All Files (*.*)\0*.*\0\0"s},
             // More filters follow the command's own, which stays first.
             Case{"Binary Files (*.bin)|*.bin||", "Intel HEX (*.hex *.ihx)|*.hex;*.ihx||",
                  "Binary Files (*.bin)\0*.bin\0Intel HEX (*.hex *.ihx)\0*.hex;*.ihx\0\0"s},
             // Without the closing bars, and a description that has no pattern.
             Case{"Text (*.txt)|*.txt", "", "Text (*.txt)\0*.txt\0\0"s},
             Case{"Text (*.txt)|*.txt|Lone", "", "Text (*.txt)\0*.txt\0\0"s},
             Case{"", "", ""s},
             Case{"||", "", ""s},
         }) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(FileDialogFilter::ToFilterList(c.filter, c.more), c.list);
    }
}

TEST(FileDialogFilterTest, DefaultExtensionIsThePatternsSuffix) {
    struct Case {
        const char* given;
        const char* extension;
    };
    // A leading star and dot are dropped and a text with no dot is taken whole; a wildcard
    // extension, a bare star or nothing gives no extension.
    for (const Case& c : {Case{"*.bin", "bin"}, Case{"*.txt", "txt"}, Case{".hex", "hex"}, Case{"rom", "rom"},
                          Case{"*.*", ""}, Case{"*", ""}, Case{"", ""}}) {
        EXPECT_EQ(FileDialogFilter::DefaultExtension(c.given), c.extension) << c.given;
    }
}

} // namespace
} // namespace fenro
