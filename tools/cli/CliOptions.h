#pragma once

#include "editing/ImageSplit.h"
#include "formats/ImageFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenro::cli {

// The command line of fenro-cli: [--port NAME] [--type ROW] [--format bin|ihex|srec] [--base ADDR] [--yes]
// [--paced] [--no-verify] [--no-check] [--erase] [--all] [--passes N] [--quiet] COMMAND [FILE]; FILE "-"
// is standard input or output. split and merge take --nibbles or --bytes and three files.
// Options may stand before or after the command; "--" ends them.
class CliOptions {
public:
    enum class Command {
        Ports,
        Read,
        Burn,
        Compare,
        Blank,
        Erase,
        Restart,
        RunAddress,
        BinToText,
        TextToBin,
        Checksum,
        Split, // split --nibbles|--bytes IN OUT_A OUT_B
        Merge, // merge --nibbles|--bytes IN_A IN_B OUT
    };

    struct ParseResult;

    std::optional<std::string> port;
    int romType = 0;
    bool romTypeGiven = false;
    std::optional<ImageFormat> format; // --format: overrides the file's content and name
    // --base: the file address that is device address 0 (burn, compare, checksum with --type).
    std::optional<std::uint32_t> base;
    bool yes = false;
    bool paced = false;
    bool noVerify = false; // burn: no compare afterwards
    bool noCheck = false;  // burn: no reading and judging of what the device holds first
    bool erase = false;    // burn: erase the AT28C16/64 first
    bool all = false;      // compare: list every difference
    unsigned passes = 1;   // read: read this often (2 to 9) and compare the reads
    bool quiet = false;
    bool noLog = false;   // --no-log: no lines in the operation log
    bool help = false;    // --help: print the help and do nothing else
    bool version = false; // --version: print the version and do nothing else
    Command command = Command::Ports;
    std::string file;
    std::vector<std::string> moreFiles; // split and merge: the files after the first
    std::optional<SplitKind> splitKind; // --nibbles or --bytes

    // args: the arguments after the program name.
    static ParseResult Parse(const std::vector<std::string>& args);
    // A ROM type row given by its index or its name in any case: the full name ("AT28C64 (FL)") or the name
    // before its bracket ("at28c64").
    static std::optional<int> ParseRomType(std::string_view text);
    // An address of the 64 KiB image: hexadecimal after "0x" (or "0X"), else decimal.
    static std::optional<std::uint32_t> ParseAddress(std::string_view text);
    static bool NeedsFile(Command command);
    static std::string_view CommandName(Command command);

    static std::string Usage(std::string_view program);
    static std::string Help(std::string_view program);
    // "fenro-cli 1.0.0.1"
    static std::string Version(std::string_view program);
};

struct CliOptions::ParseResult {
    std::optional<CliOptions> options; // set when the command line is usable
    std::string error;                 // why it is not, for the usage message
};

} // namespace fenro::cli
