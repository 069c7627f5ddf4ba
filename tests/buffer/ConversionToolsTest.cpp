/*
 * These tests cover the two conversion tools. BIN to TEXT writes each byte as two upper-case hex
 * digits with CRLF after every eighth byte, and TEXT to BIN pairs hex digits of either case and
 * skips every other character. Each run takes its source from the fake chooser, names the output
 * by replacing the last three characters of the path, and writes it next to the source. Further
 * tests check round trips across block edges, output naming, refusal of an output that is the
 * source, of devices and of read-only outputs, unopenable sources and a failure half-way through
 * writing. Most of them also check the messages, the notes and that no stray file is left.
 */
#include "buffer/ConversionTools.h"
#include "FakeWindow.h"
#include "FileSizeLimit.h"
#include "OrdinaryUser.h"
#include "TempDir.h"
#include "buffer/OutputPathRule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace fenro::test {
namespace {

// Lets one table or loop run either tool. RunTool maps the value to the method, and Caption maps
// it to the caption that tool's messages carry.
enum class Tool { BinToText, TextToBin };

Outcome RunTool(ConversionTools& tools, Tool tool) {
    return tool == Tool::BinToText ? tools.BinToText() : tools.TextToBin();
}

const char* Caption(Tool tool) {
    return tool == Tool::BinToText ? "BIN to TEXT" : "TEXT to BIN";
}

// Converts byte for byte so the result compares with TempDir::Read. Embedded zero bytes survive
// only in strings built with an explicit length, as in the table below.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The text format written the slow, obvious way, to check the block-wise encoder against.
std::string ReferenceText(const std::vector<std::uint8_t>& bytes) {
    // Each snprintf fills three chars: two digits and the terminator. The break follows every
    // eighth byte, so 9 bytes give 16 digits, CRLF, then 2 digits, and an exact multiple of eight
    // ends with CRLF.
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text += digits;
        if ((i + 1) % 8 == 0) {
            text += "\r\n";
        }
    }
    return text;
}

struct ConversionCase {
    const char* name;
    Tool tool;
    std::string input;
    std::string output;
};

// Makes gtest print only the case name for a failing parameter instead of its raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.name;
}

class ConversionCases : public testing::TestWithParam<ConversionCase> {};

// The older output written first is longer than most expected outputs, so the exact-bytes check
// shows it is replaced whole and not overwritten in place. Only BIN to TEXT reports "Done!"; TEXT
// to BIN stays silent on success.
TEST_P(ConversionCases, WritesTheOutputNextToTheSourceAndReportsAsTheToolDoes) {
    const ConversionCase& c = GetParam();
    TempDir dir;
    const bool toText = c.tool == Tool::BinToText;
    const std::string source = dir / (toText ? "image.bin" : "image.txt");
    const std::string output = dir / (toText ? "image.txt" : "image.bin");
    TempDir::Write(source, c.input);
    TempDir::Write(output, "an older, longer output that is replaced without asking\r\n");
    FakeWindow ui;
    ui.fileAnswers.push_back(source);
    ConversionTools tools(ui);

    EXPECT_EQ(RunTool(tools, c.tool), Outcome::Success);

    EXPECT_EQ(TempDir::Read(output), Bytes(c.output));
    EXPECT_EQ(TempDir::Read(source), Bytes(c.input));
    if (toText) {
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Done!");
        EXPECT_EQ(ui.messages[0].caption, "BIN to TEXT");
        EXPECT_EQ(ui.messages[0].type, MB_ICONINFORMATION);
    } else {
        EXPECT_TRUE(ui.messages.empty());
    }
    EXPECT_EQ(dir.Names().size(), 2u) << "a temporary file was left behind";
}

// Traces for TEXT to BIN: "ABC" pairs A,B and drops the lone C. In "0x12", '0' pairs with '1', 'x'
// is skipped and '2' is dropped, giving 0x01. In the split case, '1' waits across CR, LF, NUL and
// '-' for '2', giving 0x12, then 'g' is skipped and '3' dropped. The last argument names each test
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Table, ConversionCases,
    testing::Values(ConversionCase{"NineBytes", Tool::BinToText,
                                   std::string("\x00\x01\x02\x03\x04\x05\x06\x07\xFF", 9),
                                   "0001020304050607\r\nFF"},
                    ConversionCase{"EightBytesEndWithLineBreak", Tool::BinToText,
                                   "\x10\x32\x54\x76\x98\xBA\xDC\xFE", "1032547698BADCFE\r\n"},
                    ConversionCase{"EmptyBinary", Tool::BinToText, "", ""},
                    ConversionCase{"DigitsOfEitherCaseAcrossASpace", Tool::TextToBin, "0a Ff", "\x0A\xFF"},
                    ConversionCase{"OddDigitDropped", Tool::TextToBin, "ABC", "\xAB"},
                    ConversionCase{"PrefixZeroIsADigit", Tool::TextToBin, "0x12", "\x01"},
                    ConversionCase{"PairSplitByLineBreakAndZeroByte", Tool::TextToBin,
                                   std::string("1\r\n\0-2g3", 8), "\x12"},
                    ConversionCase{"NoDigits", Tool::TextToBin, "xyz -+\r\n", ""}),
    [](const testing::TestParamInfo<ConversionCase>& param) { return param.param.name; });

// The fixed seed makes every run use the same data. The lengths sit on each side of the 8-byte
// line and of 65536, plus one spanning several 65536-byte stretches.
TEST(ConversionTools, RoundTripGivesBackRandomDataOfAnyLength) {
    std::mt19937 random(7);
    for (const std::size_t length :
         {std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{9}, std::size_t{65535},
          std::size_t{65536}, std::size_t{65537}, std::size_t{3 * 65536 + 5}}) {
        SCOPED_TRACE(length);
        TempDir dir;
        std::vector<std::uint8_t> data(length);
        for (auto& byte : data) {
            byte = static_cast<std::uint8_t>(random());
        }
        TempDir::Write(dir / "data.bin", data);
        FakeWindow ui;
        ConversionTools tools(ui);

        ui.fileAnswers.push_back(dir / "data.bin");
        ASSERT_EQ(tools.BinToText(), Outcome::Success);
        const std::string text = ReferenceText(data);
        // The output name data.txt comes from replacing "bin" in data.bin.
        ASSERT_EQ(TempDir::Read(dir / "data.txt"), Bytes(text));

        ui.fileAnswers.push_back(dir / "data.txt");
        // This writes data.bin again, over the source of the first step, so the check compares the
        // round-tripped bytes with the original data.
        ASSERT_EQ(tools.TextToBin(), Outcome::Success);
        EXPECT_EQ(TempDir::Read(dir / "data.bin"), data);

        // One leading non-digit moves every pair across the reading blocks' edges.
        TempDir::Write(dir / "shift.txt", " " + text);
        ui.fileAnswers.push_back(dir / "shift.txt");
        ASSERT_EQ(tools.TextToBin(), Outcome::Success);
        // shift.txt gives shift.bin.
        EXPECT_EQ(TempDir::Read(dir / "shift.bin"), data);
    }
}

// Apply replaces the last three characters of the file name. Characters are counted as UTF-8, with
// each invalid byte counted as one. It returns nullopt when the part after the last slash has
// fewer than three. Example: "/data/firmware" keeps "firmw" and becomes "/data/firmwtxt"; "abc" is
// replaced whole, giving "bin".
TEST(OutputPathRule, ReplacesTheLastThreeCharactersWhateverTheyAre) {
    struct Case {
        std::string path;
        const char* replacement;
        std::optional<std::string> output;
    };
    const Case cases[] = {
        {"/data/image.bin", "txt", "/data/image.txt"},
        {"/data/image.rom", "txt", "/data/image.txt"},
        {"/data/image.hex", "txt", "/data/image.txt"},
        {"/data/firmware", "txt", "/data/firmwtxt"},
        {"/data/dump.txt", "bin", "/data/dump.bin"},
        {"/data/x.txt", "txt", "/data/x.txt"},
        {"abc", "bin", "bin"},
        {"/data/прошивка", "txt", "/data/прошиtxt"}, // characters, not bytes
        {"ab", "txt", std::nullopt},
        {"", "txt", std::nullopt},
        // A file name of fewer than three characters never reaches into its folder's name.
        {"d/sub/ab", "txt", std::nullopt},
        {"d/sub/", "txt", std::nullopt},
        {"d/sub/\xD0\xBF\xD1\x80", "txt", std::nullopt}, // two characters of four bytes
        // A byte that is no valid UTF-8 is one character, as the file chooser shows it.
        {"d/sub/\xB0\xB1\xB5\xB7", "txt", "d/sub/\xB0txt"},
        {"d/sub/\xB0\xB1", "txt", std::nullopt},
        {"d/ab\xE2\x82", "bin", "d/abin"},              // a cut-off sequence: two characters
        {"d/x\xC0\xAFyz", "txt", "d/x\xC0txt"},         // an overlong "/" is two bytes, not a character
        {"d/x\xED\xA0\x80.b", "txt", "d/x\xED\xA0txt"}, // nor is a surrogate
        {"d/ab\xF0\x9F\x98\x80", "txt", "d/txt"},       // one four-byte character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutputPathRule::Apply(c.path, c.replacement), c.output) << c.path;
    }
}

// "firmware" has no extension, so its last three letters give way. Two bytes give "1234" with no
// line break, because a break comes only after eight.
TEST(ConversionTools, OutputOfANameWithoutExtensionAndOfAPathTooShortToRename) {
    TempDir dir;
    TempDir::Write(dir / "firmware", "\x12\x34");
    FakeWindow ui;
    ConversionTools tools(ui);
    ui.fileAnswers.push_back(dir / "firmware");
    EXPECT_EQ(tools.BinToText(), Outcome::Success);
    EXPECT_EQ(TempDir::Read(dir / "firmwtxt"), Bytes("1234"));

    // "ab" relative to the current folder: it opens, but no output name can be made from it.
    const auto previous = std::filesystem::current_path();
    // The working folder is changed so the relative path "ab" opens. It is put back right after
    // the call, before dir is removed at the end of the test.
    std::filesystem::current_path(dir.Path());
    TempDir::Write(dir / "ab", "\x01");
    ui.fileAnswers.push_back("ab");
    const Outcome outcome = tools.BinToText();
    std::filesystem::current_path(previous);
    EXPECT_EQ(outcome, Outcome::FileError);
    EXPECT_EQ(ui.LastMessage()->text, "Cant't open destination file!");
    // The failed run must leave the source as it was.
    EXPECT_EQ(TempDir::Read(dir / "ab"), Bytes("\x01"));

    // In a sub-folder the short name was once cut into the folder's name, replacing an unrelated file.
    std::filesystem::create_directory(dir / "sub");
    // Both names are two characters long: two ASCII letters, and two invalid bytes counted one
    // each. subtxt and stxt stand for names that a cut across the slash would produce, so their
    // content staying "keep" shows the rule stops at the folder boundary.
    for (const std::string name : {"ab", "\xB0\xB1"}) {
        TempDir::Write(dir / ("sub/" + name), "\x01");
        TempDir::Write(dir / "subtxt", "keep");
        TempDir::Write(dir / "stxt", "keep");
        ui.fileAnswers.push_back(dir / ("sub/" + name));
        EXPECT_EQ(tools.BinToText(), Outcome::FileError);
        EXPECT_EQ(ui.LastMessage()->text, "Cant't open destination file!");
        EXPECT_EQ(TempDir::Read(dir / "subtxt"), Bytes("keep"));
        EXPECT_EQ(TempDir::Read(dir / "stxt"), Bytes("keep"));
        std::filesystem::remove(dir / ("sub/" + name));
    }
}

// The output is refused whenever it would be the source: under the same name when the extension
// already matches, or through a symbolic or hard link. The hard-link case has two different names,
// so a comparison of names alone would let it through.
TEST(ConversionTools, RefusesAnOutputThatIsTheSourceAndLeavesTheSourceAsItWas) {
    struct Case {
        const char* name;
        Tool tool;
        const char* source;
        const char* link; // a second name for the source, where the output goes
        bool symbolic;
    };
    const Case cases[] = {
        {"text named .txt", Tool::BinToText, "x.txt", nullptr, false},
        {"binary named .bin", Tool::TextToBin, "x.bin", nullptr, false},
        {"symbolic link", Tool::BinToText, "data.bin", "data.txt", true},
        {"hard link", Tool::TextToBin, "dump.txt", "dump.bin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string source = dir / c.source;
        TempDir::Write(source, "0102 some text and bytes\r\n");
        if (c.link != nullptr) {
            if (c.symbolic) {
                std::filesystem::create_symlink(source, dir / c.link);
            } else {
                std::filesystem::create_hard_link(source, dir / c.link);
            }
        }
        const auto namesBefore = dir.Names();
        FakeWindow ui;
        ui.fileAnswers.push_back(source);
        ConversionTools tools(ui);

        EXPECT_EQ(RunTool(tools, c.tool), Outcome::FileError);

        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Cant't open destination file!");
        EXPECT_EQ(ui.messages[0].caption, Caption(c.tool));
        EXPECT_EQ(ui.messages[0].type, MB_ICONEXCLAMATION);
        EXPECT_EQ(TempDir::Read(source), Bytes("0102 some text and bytes\r\n"));
        // An unchanged set of names shows no output or temporary file was created. The symlink
        // check shows the link was not replaced by a file.
        EXPECT_EQ(dir.Names(), namesBefore);
        if (c.symbolic) {
            EXPECT_TRUE(std::filesystem::is_symlink(dir / c.link));
        }
    }
}

// Both links point at character devices. Each run must fail at the source with the fixed text,
// while the note gives the path and the reason.
TEST(ConversionTools, RefusesADeviceAsSourceAndCreatesNothing) {
    // A device never ends and has no length; reached through a link, its output would land in the folder
    // (and for /dev/zero itself in /dev).
    for (const Tool tool : {Tool::BinToText, Tool::TextToBin}) {
        SCOPED_TRACE(Caption(tool));
        TempDir dir;
        std::filesystem::create_symlink("/dev/zero", dir / "zero.bin");
        std::filesystem::create_symlink("/dev/null", dir / "null.txt");
        FakeWindow ui;
        ConversionTools tools(ui);
        for (const char* name : {"zero.bin", "null.txt"}) {
            ui.fileAnswers.push_back(dir / name);
            EXPECT_EQ(RunTool(tools, tool), Outcome::FileError) << name;
            ASSERT_NE(ui.LastMessage(), nullptr);
            EXPECT_EQ(ui.LastMessage()->text, "Can't open source file!");
            EXPECT_EQ(ui.notes.back(), "Can't open " + (dir / name) + ": a device or socket, not a file");
        }
        // Only the two links remain, so no output was created next to them.
        EXPECT_EQ(dir.Names(), (std::set<std::string>{"null.txt", "zero.bin"}));
    }
}

// The output is made read-only. The tool runs inside the OrdinaryUser scope because root would
// pass the permission check; the test is skipped where that cannot be arranged.
TEST(ConversionTools, AReadOnlyOutputIsNotReplaced) {
    TempDir dir;
    TempDir::Write(dir / "dump.txt", "0102");
    TempDir::Write(dir / "dump.bin", "kept");
    ::chmod((dir / "dump.bin").c_str(), 0444);
    FakeWindow ui;
    ui.fileAnswers.push_back(dir / "dump.txt");
    ConversionTools tools(ui);

    Outcome outcome;
    {
        OrdinaryUser user(dir.Path());
        if (!user.Ready()) {
            GTEST_SKIP() << "cannot run as an ordinary user";
        }
        outcome = tools.TextToBin();
    }

    EXPECT_EQ(outcome, Outcome::FileError);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cant't open destination file!");
    EXPECT_EQ(ui.messages[0].caption, "TEXT to BIN");
    EXPECT_EQ(ui.notes,
              std::vector<std::string>{"Can't create " + (dir / "dump.bin") + ": Permission denied"});
    EXPECT_EQ(TempDir::Read(dir / "dump.bin"), Bytes("kept"));
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"dump.bin", "dump.txt"}));
}

// A missing file and a directory both fail at the source, and the notes record each path with the
// system's reason. A run with no queued answer stands for a cancelled chooser: it returns
// Cancelled and shows nothing.
TEST(ConversionTools, SourceThatCannotBeOpenedOrCancelledChooser) {
    for (const Tool tool : {Tool::BinToText, Tool::TextToBin}) {
        SCOPED_TRACE(Caption(tool));
        TempDir dir;
        std::filesystem::create_directory(dir / "folder.bin");
        FakeWindow ui;
        ConversionTools tools(ui);
        for (const char* name : {"missing.bin", "folder.bin"}) {
            ui.fileAnswers.push_back(dir / name);
            EXPECT_EQ(RunTool(tools, tool), Outcome::FileError) << name;
            ASSERT_NE(ui.LastMessage(), nullptr);
            EXPECT_EQ(ui.LastMessage()->text, "Can't open source file!");
            EXPECT_EQ(ui.LastMessage()->caption, Caption(tool));
            EXPECT_EQ(ui.LastMessage()->type, MB_ICONEXCLAMATION);
        }
        // The fixed text names neither file nor reason: the notes do.
        EXPECT_EQ(ui.notes, (std::vector<std::string>{
                                "Can't open " + (dir / "missing.bin") + ": No such file or directory",
                                "Can't open " + (dir / "folder.bin") + ": Is a directory"}));
        // Only the directory made for the test exists, so neither failure created an output.
        EXPECT_EQ(dir.Names(), std::set<std::string>{"folder.bin"});

        ui.messages.clear();
        EXPECT_EQ(RunTool(tools, tool), Outcome::Cancelled); // no file answer: the chooser was cancelled
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST(ConversionTools, WriteFailureHalfWayReportsTheFileAndKeepsTheOldOutput) {
    TempDir dir;
    std::vector<std::uint8_t> data(1 << 20, 0xA5);
    TempDir::Write(dir / "big.bin", data);
    TempDir::Write(dir / "big.txt", "the previous conversion");
    FakeWindow ui;
    ui.fileAnswers.push_back(dir / "big.bin");
    ConversionTools tools(ui);

    Outcome outcome;
    {
        // The limit lives in its own scope, so it is lifted before the assertions and before dir
        // is cleaned up.
        FileSizeLimit limit(256 * 1024);
        outcome = tools.BinToText();
    }

    EXPECT_EQ(outcome, Outcome::FileError);
    ASSERT_EQ(ui.messages.size(), 1u) << "no \"Done!\" after a failure";
    EXPECT_EQ(ui.messages[0].text, "Can't write file " + (dir / "big.txt") + ": File too large");
    EXPECT_EQ(ui.messages[0].caption, "File error!");
    EXPECT_EQ(ui.messages[0].type, MB_ICONEXCLAMATION);
    EXPECT_EQ(TempDir::Read(dir / "big.txt"), Bytes("the previous conversion"));
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"big.bin", "big.txt"}));
}

} // namespace
} // namespace fenro::test
