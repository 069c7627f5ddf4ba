/*
 * Tests CliOptions::Parse, Help and Version with no board or process involved. Parse returns a
 * result whose `options` is set on success and whose `error` holds a message on refusal. Two
 * parameterized tables drive most cases: GoodCase checks every field Parse fills for a command
 * line, and BadCase checks that a part of the refusal message appears. Separate tests cover split
 * and merge with their three files, the burn, compare and read flags, `--help` and `--version`
 * winning over any command, `--format` with "-" as the file, `--base` parsing, and the longest
 * accepted port name.
 */
#include "CliOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fenro::cli {
namespace {

using Command = CliOptions::Command;

// One accepted command line and the fields Parse must fill from it. romType is the numeric type
// index: the table expects "i2764" to give 3 and "AT28C16 (FL)" to give 4, and 0 when `--type` is
// absent.
struct GoodCase {
    std::vector<std::string> args;
    Command command;
    std::string file;
    // std::nullopt when no `--port` is given, so "no port" stays distinct from an empty name.
    std::optional<std::string> port;
    int romType;
    bool yes, paced, quiet;
};

// Puts one space between arguments and none at either end, e.g. {"read", "a.bin"} gives "read
// a.bin"; an empty vector gives "".
std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) {
        text += (text.empty() ? "" : " ") + arg;
    }
    return text;
}

// googletest finds this overload by argument-dependent lookup when it prints a parameter, so a
// failure shows the command line instead of the struct's raw bytes.
void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << Joined(c.args);
}

class CliOptionsGood : public testing::TestWithParam<GoodCase> {};

TEST_P(CliOptionsGood, ParsesTheCommandLine) {
    const GoodCase& c = GetParam();
    // Parse takes the arguments after the program name: no case here starts with a program path.
    const auto result = CliOptions::Parse(c.args);
    // An assert, not an expectation, because the lines below dereference `options` and must not
    // run when Parse refused.
    ASSERT_TRUE(result.options) << result.error;
    const CliOptions& o = *result.options;
    EXPECT_EQ(o.command, c.command);
    EXPECT_EQ(o.file, c.file);
    EXPECT_EQ(o.port, c.port);
    EXPECT_EQ(o.romType, c.romType);
    EXPECT_EQ(o.yes, c.yes);
    EXPECT_EQ(o.paced, c.paced);
    EXPECT_EQ(o.quiet, c.quiet);
    // None of the good lines asks for help, so Parse must not fall back to help on an accepted
    // command.
    EXPECT_FALSE(o.help);
}

// Each entry becomes its own test instance. Together they show both `--opt value` and
// `--opt=value`, a type given by number, by name in any case and with or without its bracket,
// short flags, and options placed before or after the command.
INSTANTIATE_TEST_SUITE_P(
    Table, CliOptionsGood,
    testing::Values(
        GoodCase{{"ports"}, Command::Ports, "", std::nullopt, 0, false, false, false},
        GoodCase{{"read", "a.bin"}, Command::Read, "a.bin", std::nullopt, 0, false, false, false},
        GoodCase{{"--port", "/dev/pts/3", "--type", "5", "--yes", "--paced", "--quiet", "burn", "x.rom"},
                 Command::Burn,
                 "x.rom",
                 "/dev/pts/3",
                 5,
                 true,
                 true,
                 true},
        GoodCase{{"--port=ttyUSB0", "--type=AT28C16 (FL)", "compare", "f"},
                 Command::Compare,
                 "f",
                 "ttyUSB0",
                 4,
                 false,
                 false,
                 false},
        // Options after the command, names in any case, with or without their bracket.
        GoodCase{{"blank", "--type", "i2764"}, Command::Blank, "", std::nullopt, 3, false, false, false},
        GoodCase{
            {"erase", "-y", "--type", "at28c64"}, Command::Erase, "", std::nullopt, 5, true, false, false},
        GoodCase{
            {"--type", "k556rt5", "restart"}, Command::Restart, "", std::nullopt, 1, false, false, false},
        GoodCase{{"--type", "I2716 (uv 24v)", "run-address"},
                 Command::RunAddress,
                 "",
                 std::nullopt,
                 2,
                 false,
                 false,
                 false},
        GoodCase{{"-q", "bin2text", "image.bin"},
                 Command::BinToText,
                 "image.bin",
                 std::nullopt,
                 0,
                 false,
                 false,
                 true},
        // "--" lets a file name start with a dash.
        GoodCase{{"text2bin", "--", "-dash.txt"},
                 Command::TextToBin,
                 "-dash.txt",
                 std::nullopt,
                 0,
                 false,
                 false,
                 false},
        // The last of a repeated option counts.
        GoodCase{{"--type", "1", "--type", "0", "blank"},
                 Command::Blank,
                 "",
                 std::nullopt,
                 0,
                 false,
                 false,
                 false}));

// A refused command line and the piece of text its error must contain.
struct BadCase {
    std::vector<std::string> args;
    std::string error; // a part of the message
};

// Same printer as for GoodCase, so refused cases also show as a command line in failure output.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << Joined(c.args);
}

class CliOptionsBad : public testing::TestWithParam<BadCase> {};

// Matches only a substring, so the wording around the quoted part of a message can change without
// breaking the table.
TEST_P(CliOptionsBad, RefusesWithAClearMessage) {
    const auto result = CliOptions::Parse(GetParam().args);
    EXPECT_FALSE(result.options);
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
}

// Boundaries pinned here: type "6" and "-1" are out of range and "05" is refused despite its
// value; a 64-character port is refused while 63 is accepted elsewhere; `--passes` takes 2 to 9,
// so 1 and 10 fail although a plain read reports 1; an empty name after `--port=` or an empty FILE
// is refused; flags reject `=value`.
INSTANTIATE_TEST_SUITE_P(
    Table, CliOptionsBad,
    testing::Values(BadCase{{}, "no command"}, BadCase{{"--yes"}, "no command"},
                    BadCase{{"flash"}, "unknown command 'flash'"}, BadCase{{"read"}, "'read' needs a FILE"},
                    BadCase{{"burn"}, "'burn' needs a FILE"},
                    BadCase{{"compare", ""}, "FILE must not be empty"}, BadCase{{"bin2text"}, "needs a FILE"},
                    BadCase{{"text2bin"}, "needs a FILE"},
                    BadCase{{"blank", "extra"}, "unexpected argument 'extra'"},
                    BadCase{{"read", "a", "b"}, "unexpected argument 'b'"},
                    BadCase{{"--type", "6", "blank"}, "unknown ROM type '6'"},
                    BadCase{{"--type", "-1", "blank"}, "unknown ROM type"},
                    BadCase{{"--type", "AT28", "blank"}, "unknown ROM type"},
                    BadCase{{"--type", "05", "blank"}, "unknown ROM type"},
                    BadCase{{"blank", "--type"}, "'--type' needs a value"},
                    BadCase{{"blank", "--port"}, "'--port' needs a value"},
                    BadCase{{"--port=", "blank"}, "needs a port name"},
                    BadCase{{"--port", "a:b", "blank"}, "must not contain ':'"},
                    BadCase{{"--port", std::string(64, 'p'), "blank"}, "longer than 63"},
                    BadCase{{"--yes=1", "blank"}, "takes no value"},
                    BadCase{{"--force", "blank"}, "unknown option '--force'"},
                    BadCase{{"--format", "hex", "read", "a"}, "unknown format 'hex'"},
                    BadCase{{"read", "a", "--format"}, "'--format' needs a value"},
                    BadCase{{"checksum"}, "'checksum' needs a FILE"},
                    BadCase{{"-x", "blank"}, "unknown option '-x'"},
                    BadCase{{"split", "in", "a", "b"}, "needs --nibbles or --bytes"},
                    BadCase{{"merge", "--bytes", "a", "b"}, "'merge' needs three files"},
                    BadCase{{"split", "--nibbles", "--bytes", "i", "a", "b"}, "exclude"},
                    BadCase{{"--bytes", "read", "a"}, "for split and merge only"},
                    BadCase{{"merge", "--bytes", "a", "b", "c", "d"}, "unexpected argument 'd'"},
                    BadCase{{"read", "a", "--passes", "1"}, "from 2 to 9, not '1'"},
                    BadCase{{"read", "a", "--passes=10"}, "from 2 to 9, not '10'"},
                    BadCase{{"read", "a", "--passes"}, "'--passes' needs a value"},
                    BadCase{{"--all=1", "compare", "a"}, "takes no value"}));

// For split, `file` is the input and moreFiles holds the two outputs in order. For merge, `file`
// is the first input and moreFiles holds the second input then the output. The kind option works
// before or after the command.
TEST(CliOptions, SplitAndMergeTakeTheirKindAndThreeFiles) {
    const auto split = CliOptions::Parse({"split", "in.hex", "--nibbles", "low.bin", "high.bin"});
    ASSERT_TRUE(split.options) << split.error;
    EXPECT_EQ(split.options->command, Command::Split);
    EXPECT_EQ(split.options->splitKind, SplitKind::Nibbles);
    EXPECT_EQ(split.options->file, "in.hex");
    EXPECT_EQ(split.options->moreFiles, (std::vector<std::string>{"low.bin", "high.bin"}));
    const auto merge = CliOptions::Parse({"--bytes", "merge", "even.bin", "odd.bin", "out.hex"});
    ASSERT_TRUE(merge.options) << merge.error;
    EXPECT_EQ(merge.options->command, Command::Merge);
    EXPECT_EQ(merge.options->splitKind, SplitKind::Bytes);
    EXPECT_EQ(merge.options->moreFiles, (std::vector<std::string>{"odd.bin", "out.hex"}));
}

// Flags placed before and after the command are collected alike; 9 is the highest accepted pass
// count.
TEST(CliOptions, OptionsOfCompareAllBurnCheckAndReadPasses) {
    const auto result =
        CliOptions::Parse({"--no-check", "--erase", "burn", "a.bin", "--all", "--passes", "9"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_TRUE(result.options->noCheck);
    EXPECT_TRUE(result.options->erase);
    EXPECT_TRUE(result.options->all);
    EXPECT_EQ(result.options->passes, 9u);
    const auto plain = CliOptions::Parse({"read", "a.bin"});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->noCheck || plain.options->erase || plain.options->all);
    // Without `--passes` the count is 1, a value `--passes` itself refuses, which separates a
    // plain read from a verified one.
    EXPECT_EQ(plain.options->passes, 1u); // a plain read
}

// `--help` is honoured even after an unknown command or after a command missing its FILE: Parse
// returns options with `help` set instead of an error.
TEST(CliOptions, HelpNeedsNoCommandAndDescribesEveryCommandTypeAndStatus) {
    for (const auto& args : {std::vector<std::string>{"--help"}, {"read", "-h"}, {"bogus", "--help"}}) {
        const auto result = CliOptions::Parse(args);
        ASSERT_TRUE(result.options);
        EXPECT_TRUE(result.options->help);
    }
    const std::string help = CliOptions::Help("fenro-cli");
    // Statuses are searched with a space on each side so " 64 " matches a listed status, not
    // digits inside a longer number or an address.
    for (const char* word : {"ports", "read FILE", "burn FILE", "compare FILE", "blank", "erase", "restart",
                             "run-address", "bin2text FILE", "text2bin FILE", "--port", "--type", "--yes",
                             "--paced", "--quiet", "AT28C64 (FL)", "K556RT4", " 64 ", " 74 "}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
    for (const char* word : {"--base ADDR", " 129 ", " 130 ", " 143 ", "--version"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

// `--version` short-circuits like `--help` but sets only `version`; both flags stay independent.
TEST(CliOptions, VersionNeedsNoCommand) {
    for (const auto& args :
         {std::vector<std::string>{"--version"}, {"read", "--version"}, {"bogus", "--version"}}) {
        const auto result = CliOptions::Parse(args);
        ASSERT_TRUE(result.options);
        EXPECT_TRUE(result.options->version);
        EXPECT_FALSE(result.options->help);
    }
    EXPECT_FALSE(CliOptions::Parse({"blank"}).options->version);
    // FENRO_TEST_VERSION is a string-literal macro from the build, joined by literal
    // concatenation, so the expected line is the program name, a space, that version and a
    // newline.
    EXPECT_EQ(CliOptions::Version("fenro-cli"), "fenro-cli " FENRO_TEST_VERSION "\n");
}

// "-" is kept verbatim as the file for checksum, read, burn and compare. `format` stays
// std::nullopt unless `--format` is given, and romTypeGiven is true only when `--type` appears,
// which separates an explicit "--type 0" from the default 0.
TEST(CliOptions, FormatTypeGivenAndStandardStreamAsFile) {
    const struct {
        std::vector<std::string> args;
        Command command;
        std::optional<ImageFormat> format;
        bool romTypeGiven;
    } cases[] = {
        {{"--format", "ihex", "checksum", "-"}, Command::Checksum, ImageFormat::IntelHex, false},
        {{"--type", "0", "--format=srec", "read", "-"}, Command::Read, ImageFormat::SRecord, true},
        {{"burn", "-", "--format", "bin"}, Command::Burn, ImageFormat::Binary, false},
        {{"compare", "-"}, Command::Compare, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto result = CliOptions::Parse(c.args);
        ASSERT_TRUE(result.options) << Joined(c.args) << ": " << result.error;
        EXPECT_EQ(result.options->command, c.command);
        EXPECT_EQ(result.options->file, "-");
        EXPECT_EQ(result.options->format, c.format);
        EXPECT_EQ(result.options->romTypeGiven, c.romTypeGiven);
    }
}

// A "0x" or "0X" prefix means hexadecimal, otherwise decimal, so "57344" and "0xE000" give the
// same base. Accepted values run from 0 to 0xFFFF. Refused: 0x10000, a trailing "h", a sign, a
// prefix with no digits, read as the command, and checksum without `--type`.
TEST(CliOptions, BaseIsHexadecimalAfter0xElseDecimalAndOnlyForTheLoadingCommands) {
    const struct {
        std::vector<std::string> args;
        std::optional<std::uint32_t> base;
        const char* error; // when refused: a part of the message
    } cases[] = {
        {{"--base", "0xE000", "burn", "a"}, 0xE000, nullptr},
        {{"--base=0Xe000", "compare", "a"}, 0xE000, nullptr},
        {{"--base", "57344", "burn", "a"}, 0xE000, nullptr},
        {{"--base", "0xFFFF", "--type", "1", "checksum", "a"}, 0xFFFF, nullptr},
        {{"--base", "0", "burn", "a"}, 0, nullptr},
        {{"--base", "0x10000", "burn", "a"}, std::nullopt, "bad address '0x10000'"},
        {{"--base", "0xE000h", "burn", "a"}, std::nullopt, "bad address '0xE000h'"},
        {{"--base", "-1", "burn", "a"}, std::nullopt, "bad address '-1'"},
        {{"--base", "0x", "burn", "a"}, std::nullopt, "bad address '0x'"},
        {{"--base", "0", "read", "a"}, std::nullopt, "'--base' is for burn, compare and checksum"},
        {{"--base", "0", "checksum", "a"}, std::nullopt, "'--base' needs '--type' with checksum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const auto result = CliOptions::Parse(c.args);
        // A null `error` marks an accepted line; refused lines skip the base check through
        // `continue`.
        if (c.error != nullptr) {
            EXPECT_FALSE(result.options);
            EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
            continue;
        }
        ASSERT_TRUE(result.options) << result.error;
        EXPECT_EQ(result.options->base, c.base);
    }
}

// The accepting side of the boundary the bad table refuses at 64 characters.
TEST(CliOptions, PortNameOfTheLongestListableLengthIsAccepted) {
    const auto result = CliOptions::Parse({"--port", std::string(63, 'p'), "blank"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_EQ(result.options->port->size(), 63u);
}

} // namespace
} // namespace fenro::cli
