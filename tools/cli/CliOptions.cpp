/*
 * Turns the words after the program name into a CliOptions or a one-line error, and builds the
 * usage, help and version texts. Parse makes one pass over the arguments, setting option fields as
 * it meets them and collecting every other word as a positional. It then looks the first
 * positional up in the command table, which says whether FILE must follow and how many further
 * files come after it, and checks which option combinations are allowed. The same table backs
 * NeedsFile and CommandName. The ROM type table supplies both the names --type accepts and the
 * rows listed in the help.
 */
#include "CliOptions.h"

#include "buffer/ImageBuffer.h"
#include "formats/ImageFileCodec.h"
#include "programmer/RomTypeTable.h"
#include "serial/PortList.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <initializer_list>
#include <utility>

namespace fenro::cli {

namespace {

// One row per command: its word on the command line, its enumerator, whether a FILE must follow
// it, and how many further files follow that one. Split and merge take 2 further files, so they
// need three in all.
struct CommandEntry {
    std::string_view name;
    CliOptions::Command command;
    bool needsFile;
    std::size_t moreFiles = 0; // files after the first
};

// Every Command enumerator needs a row here, because EntryOf dereferences its search result
// without checking for the end. Names must be distinct, so the first match FindCommand finds is
// the only one.
constexpr std::array<CommandEntry, 13> kCommands{{
    {"ports", CliOptions::Command::Ports, false},
    {"read", CliOptions::Command::Read, true},
    {"burn", CliOptions::Command::Burn, true},
    {"compare", CliOptions::Command::Compare, true},
    {"blank", CliOptions::Command::Blank, false},
    {"erase", CliOptions::Command::Erase, false},
    {"restart", CliOptions::Command::Restart, false},
    {"run-address", CliOptions::Command::RunAddress, false},
    {"bin2text", CliOptions::Command::BinToText, true},
    {"text2bin", CliOptions::Command::TextToBin, true},
    {"checksum", CliOptions::Command::Checksum, true},
    {"split", CliOptions::Command::Split, true, 2},
    {"merge", CliOptions::Command::Merge, true, 2},
}};

// The command word must match exactly, in the same case; an unknown word gives null, which Parse
// turns into its error.
const CommandEntry* FindCommand(std::string_view name) {
    const auto* it = std::find_if(kCommands.begin(), kCommands.end(),
                                  [name](const CommandEntry& entry) { return entry.name == name; });
    return it == kCommands.end() ? nullptr : it;
}

const CommandEntry& EntryOf(CliOptions::Command command) {
    return *std::find_if(kCommands.begin(), kCommands.end(),
                         [command](const CommandEntry& entry) { return entry.command == command; });
}

// Sizes are compared first, so std::equal never reads past b. Each char goes through unsigned char
// because std::tolower is undefined for negative values other than EOF.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "i2716 (UV 24V)" -> "i2716"
std::string_view ShortName(std::string_view name) {
    // With no " (" the find returns npos, and substr then keeps the whole name.
    return name.substr(0, name.find(" ("));
}

// Joins by appending: GCC 12 warns falsely (-Wrestrict) about "literal" + std::string at -O3.
std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) {
        text.append(part);
    }
    return text;
}

// An empty options field marks failure; the message becomes the usage error.
CliOptions::ParseResult Fail(std::string message) {
    return {std::nullopt, std::move(message)};
}

} // namespace

// Only a single digit below RomTypeTable::kRowCount is read as an index, and that digit is
// returned as the row id. Any other text, such as "07" or "12", is matched in any case against
// each row's full name and its name before the bracket, and the first matching row gives its id.
std::optional<int> CliOptions::ParseRomType(std::string_view text) {
    if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + RomTypeTable::kRowCount) {
        return text[0] - '0';
    }
    for (const RomType& row : RomTypeTable::kRows) {
        if (EqualsIgnoreCase(text, row.name) || EqualsIgnoreCase(text, ShortName(row.name))) {
            return row.id;
        }
    }
    return std::nullopt;
}

// The value is hexadecimal only after a 0x or 0X prefix, else decimal. from_chars into an unsigned
// value takes no sign. The checks below refuse an empty rest (as for "0x" alone), an overflow,
// trailing characters such as "0x10h", and any value at or above ImageBuffer::kSize. Example:
// "0xE000" strips to "E000" at radix 16 and gives 57344.
std::optional<std::uint32_t> CliOptions::ParseAddress(std::string_view text) {
    int radix = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        radix = 16;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, radix);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value >= ImageBuffer::kSize) {
        return std::nullopt;
    }
    return value;
}

bool CliOptions::NeedsFile(Command command) {
    return EntryOf(command).needsFile;
}

std::string_view CliOptions::CommandName(Command command) {
    return EntryOf(command).name;
}

// Options and positionals may come in any order: the loop handles options as it meets them, and
// only afterwards is the first positional read as the command and the rest as its files. Every
// error returns at once, so only the first problem is reported.
CliOptions::ParseResult CliOptions::Parse(const std::vector<std::string>& args) {
    CliOptions options;
    std::vector<std::string> positional;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is too short to be an option and stays positional, which is how FILE "-" gets
        // through. After "--" every word is positional, even one such as "--yes".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        // Only long options take "=value". "--type=3" splits at the first '=', so the value may
        // itself contain '=', while "-y=1" stays whole and fails as an unknown option.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        // For these five options given without "=", the next argument is taken as the value
        // whatever it looks like, so "--port --yes" names a port "--yes". A flag given a value, as
        // in "--yes=1", is refused just below.
        const bool takesValue = name == "--port" || name == "--type" || name == "--format" ||
                                name == "--base" || name == "--passes";
        if (takesValue && !value) {
            if (i + 1 >= args.size()) {
                return Fail(Concat({"option '", name, "' needs a value"}));
            }
            value = args[++i];
        }
        if (!takesValue && value) {
            return Fail(Concat({"option '", name, "' takes no value"}));
        }

        // For the five value options, value always holds a string by this point, thanks to the
        // checks above; the branches below dereference it without testing.
        if (name == "--port") {
            if (value->empty()) {
                return Fail("option '--port' needs a port name");
            }
            // Longer names cannot be listed, so the board could never be reached through them.
            if (value->size() > static_cast<std::size_t>(PortList::kMaxNameLength)) {
                return Fail(Concat(
                    {"port name longer than ", std::to_string(PortList::kMaxNameLength), " characters"}));
            }
            // The port list is built from a colon-separated list with this name first.
            if (value->find(':') != std::string::npos) {
                return Fail("port name must not contain ':'");
            }
            options.port = *value;
        } else if (name == "--type") {
            const auto row = ParseRomType(*value);
            if (!row) {
                return Fail(Concat({"unknown ROM type '", *value, "' (see --help for the types)"}));
            }
            // romTypeGiven records that --type was given, since an explicit row 0 and the default
            // 0 otherwise look alike; checksum with --base depends on it below.
            options.romType = *row;
            options.romTypeGiven = true;
        } else if (name == "--format") {
            options.format = ImageFileCodec::ForName(*value);
            if (!options.format) {
                return Fail(Concat({"unknown format '", *value, "' (bin, ihex or srec)"}));
            }
        } else if (name == "--base") {
            // The loop accepts --base for any command; whether the command allows it is judged
            // after the loop.
            options.base = ParseAddress(*value);
            if (!options.base) {
                return Fail(
                    Concat({"bad address '", *value, "' for '--base' (0x0000 to 0xFFFF, or decimal)"}));
            }
        } else if (name == "--yes" || name == "-y") {
            options.yes = true;
        } else if (name == "--paced") {
            options.paced = true;
        } else if (name == "--no-verify") {
            options.noVerify = true;
        } else if (name == "--no-log") {
            options.noLog = true;
        } else if (name == "--no-check") {
            options.noCheck = true;
        } else if (name == "--erase") {
            options.erase = true;
        } else if (name == "--all") {
            options.all = true;
        } else if (name == "--passes") {
            // The value must be exactly one character from '2' to '9', so "1" and "10" are both
            // refused. The character minus '0' gives the count: '3' becomes 3.
            if (value->size() != 1 || (*value)[0] < '2' || (*value)[0] > '9') {
                return Fail(Concat({"option '--passes' needs a number from 2 to 9, not '", *value, "'"}));
            }
            options.passes = static_cast<unsigned>((*value)[0] - '0');
        } else if (name == "--quiet" || name == "-q") {
            options.quiet = true;
        } else if (name == "--nibbles" || name == "--bytes") {
            // Repeating the same kind is allowed; only mixing --nibbles with --bytes fails, in
            // either order.
            const SplitKind kind = name == "--nibbles" ? SplitKind::Nibbles : SplitKind::Bytes;
            if (options.splitKind && *options.splitKind != kind) {
                return Fail("options '--nibbles' and '--bytes' exclude each other");
            }
            options.splitKind = kind;
        } else if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--version") {
            options.version = true;
        } else {
            return Fail(Concat({"unknown option '", name, "'"}));
        }
    }

    // Help and version skip every command check, so "--help" works with no command or a bad one.
    // An unknown or malformed option earlier in the loop still fails first.
    if (options.help || options.version) {
        return {std::move(options), {}};
    }
    if (positional.empty()) {
        return Fail("no command given");
    }
    const CommandEntry* entry = FindCommand(positional[0]);
    if (entry == nullptr) {
        return Fail(Concat({"unknown command '", positional[0], "'"}));
    }
    options.command = entry->command;
    // used counts the positionals consumed: the command, then FILE, then the further files.
    // Anything past it is an extra argument.
    std::size_t used = 1;
    if (entry->needsFile) {
        // A split or merge lacking even its first file gets this message, which names a FILE; the
        // three-files message comes from the loop below.
        if (positional.size() < 2) {
            return Fail(Concat({"'", entry->name, "' needs a FILE"}));
        }
        if (positional[1].empty()) {
            return Fail("FILE must not be empty");
        }
        options.file = positional[1];
        used = 2;
    }
    // more and used both advance each turn, so for split the further files are positional[2] and
    // positional[3]. "split --bytes in.bin a.bin" fails here with the three-files message.
    for (std::size_t more = 0; more < entry->moreFiles; ++more, ++used) {
        if (positional.size() <= used) {
            return Fail(Concat({"'", entry->name, "' needs three files"}));
        }
        if (positional[used].empty()) {
            return Fail("FILE must not be empty");
        }
        options.moreFiles.push_back(positional[used]);
    }
    // The split kind must be given for split and merge and must be absent for every other command;
    // both directions are checked.
    const bool splits = entry->command == Command::Split || entry->command == Command::Merge;
    if (splits && !options.splitKind) {
        return Fail(Concat({"'", entry->name, "' needs --nibbles or --bytes"}));
    }
    if (!splits && options.splitKind) {
        return Fail("--nibbles and --bytes are for split and merge only");
    }
    // This runs after the kind checks, so "split a b c d" without a kind reports the missing kind,
    // not the extra "d".
    if (positional.size() > used) {
        return Fail(Concat({"unexpected argument '", positional[used], "'"}));
    }
    // Only now, with the command known, is --base judged against it.
    if (options.base) {
        const bool loads = options.command == Command::Burn || options.command == Command::Compare ||
                           options.command == Command::Checksum;
        if (!loads) {
            return Fail("option '--base' is for burn, compare and checksum");
        }
        // Without a type there is no device whose address 0 the base names.
        if (options.command == Command::Checksum && !options.romTypeGiven) {
            return Fail("option '--base' needs '--type' with checksum");
        }
    }
    return {std::move(options), {}};
}

namespace {
// Usage and Help share this text so both show the same option line. It starts with a space so it
// can follow the program name directly.
constexpr std::string_view kSynopsis =
    " [--port NAME] [--type ROW] [--format F] [--base ADDR] [--yes] [--paced] [--no-verify]\n"
    "       [--no-check] [--erase] [--all] [--passes N] [--no-log] [--quiet] COMMAND [FILE]\n";
} // namespace

std::string CliOptions::Usage(std::string_view program) {
    return Concat({"Usage: ", program, kSynopsis, "Try '", program, " --help' for more information.\n"});
}

std::string CliOptions::Version(std::string_view program) {
    return Concat({program, " ", FENRO_VERSION, "\n"});
}

std::string CliOptions::Help(std::string_view program) {
    std::string text = Concat({"Usage: ", program, kSynopsis});
    text += R"(
Drives the ROM programmer board on a serial port from the command line, with the same operations and
messages as the Fenro window.

Commands:
  ports             list the serial ports as the window's port selector shows them, each with its driver,
                    USB id, manufacturer, product and serial number where known (standard output)
  read FILE         read the device, then write its bytes to FILE (an existing FILE is replaced only with
                    --yes, or after the overwrite question on a terminal); unless --quiet, first prints the
                    checksum line (see checksum) of what was read to standard error; with --passes N
                    the device is read N times (2 to 9) and FILE is written only when all reads agree
  burn FILE         load FILE into the buffer, then burn the device from it (asks first; --yes answers Yes)
                    and compare the device with it (--no-verify skips the compare); FILE must hold no
                    data beyond the device (see --base); a K556RT4, K556RT5, i2716 or i2764 is read
                    first and nothing is burned when a byte of FILE cannot be burned over what it holds,
                    or when it holds FILE already (--no-check skips this); --erase erases an AT28C16 or
                    AT28C64 first
  compare FILE      load FILE into the buffer, then compare the device with it; as burn, FILE must hold
                    no data beyond the device; with --all, read the whole device and print every
                    difference ("0x01F3 buffer 5A device FF burnable") to standard output and a summary
                    line to standard error
  blank             check that the device is blank
  erase             erase the device (AT28C16 and AT28C64 only; asks first; --yes answers Yes)
  restart           send the restart command to the board
  run-address       send the run-address-counter command to the board
  bin2text FILE     write FILE as hexadecimal text to FILE with its last three characters replaced by "txt"
  text2bin FILE     write the bytes of hexadecimal text FILE to FILE with its last three characters
                    replaced by "bin"
  checksum FILE     print the size, CRC-32, SHA-1 and byte sum of the image in FILE (standard output);
                    with --type, of the type's size: the image padded with the type's blank value;
                    as burn, FILE must then hold no data beyond the device; for the K556RT4 also the
                    CRC-32 and SHA-1 of the low nibbles
  split --nibbles|--bytes IN OUT_A OUT_B
                    write the image in IN as two parts: its low nibbles to OUT_A and its high nibbles
                    to OUT_B, each in the low four bits of a byte, or its even bytes to OUT_A and its odd
                    bytes to OUT_B (existing files are replaced only with --yes or after the question)
  merge --nibbles|--bytes IN_A IN_B OUT
                    write the image of two parts of one size to OUT: IN_A low and IN_B high nibbles, or
                    IN_A even and IN_B odd bytes; --nibbles says how many high nibbles of the parts it
                    dropped
                    split and merge refuse (exit 74) an output that is one of their inputs, under any
                    name, symbolic link or hard link

Image files: read, burn, compare, checksum, split and merge take raw binary, Intel HEX or S-record files,
told apart by their content: a file whose first non-blank line (after a UTF-8 byte-order mark) is ':' and
hex digits is Intel HEX, 'S', a digit and hex digits S-records, and so is a text file (printable
characters and line ends only) whose first line just starts with ':', or 'S' and a digit; anything else is
raw binary; a damaged record, on the first line as on any other, is reported with its line and nothing is
loaded. read, split
and merge write Intel HEX to a FILE named *.hex, *.ihx or *.ihex, S-records to *.s19, *.srec or *.mot,
raw binary otherwise. Gaps between records hold the type's blank value. FILE "-" is standard input (burn,
compare, checksum) or standard output (read).

Data beyond the device: burn, compare and checksum --type refuse (exit 74) a FILE with data at or above
the type's size, e.g. "fw.hex holds data at 0xE000–0xFFFF, beyond the AT28C64's 8192 bytes (--base 0xE000
takes it from there)."; the --base it names is the device-sized window aligned to the size that holds
all the data, and is named only when one does.

Options:
  --port NAME       serial port: a name such as ttyUSB0 (opens /dev/ttyUSB0) or a full device path;
                    default: the first listed port
  --type ROW        ROM type, by row index or by name in any case (default 0):
)";
    // One line per row of RomTypeTable::kRows, giving its id, name and size, so the listed types
    // follow the table rather than fixed text.
    for (const RomType& row : RomTypeTable::kRows) {
        text += Concat({"                      ", std::to_string(row.id), "  ", row.name, "  (",
                        std::to_string(row.size), " bytes)\n"});
    }
    text += R"(                    a name may be given without its bracket, e.g. --type at28c64
  --format F        bin, ihex or srec: read and write FILE in this format whatever its content or name
  --base ADDR       burn, compare, checksum: device address 0 is FILE's address ADDR (0x hexadecimal or
                    decimal, below 0x10000): records from ADDR on go to the device from address 0, and
                    a binary FILE's first ADDR bytes are skipped; records below ADDR, and data at or
                    beyond ADDR plus the type's size, are refused as above (checksum needs --type)
  --yes, -y         answer Yes to every question (burn, erase, overwrite FILE)
  --paced           pace device operations as the window does: one step every 10 ms (a byte costs 20 ms);
                    by default the next request goes out as soon as the previous answer has been taken,
                    while answer windows are still counted in 10 ms steps, and steps are done again at
                    the window's pace when a stray byte from the board puts answers out of step
  --no-verify       burn without reading the device back afterwards
  --nibbles         split and merge: low and high nibbles (two 4-bit PROMs holding one 8-bit image)
  --bytes           split and merge: even and odd bytes (two 8-bit chips on a 16-bit bus)
  --no-check        burn without first checking that the device can take FILE
  --erase           burn: erase the device first (AT28C16 and AT28C64 only)
  --all             compare: list every difference, not only the first
  --passes N        read: read the device N times (2 to 9); where the reads differ, print each address
                    with every read's value to standard error and write no FILE
  --quiet, -q       no progress display and no status lines; messages are still shown
  --no-log          add no lines to the operation log ($XDG_STATE_HOME/Fenro/operations.log)
  --help, -h        show this help
  --version         show the version

Messages that the window shows in a message box go to standard error as "Caption: text". A question is
asked on a terminal; without a terminal and without --yes it is answered No. Progress goes to standard
error: on a terminal one line redrawn in place, otherwise a line at each tenth.

The ports listed are those of FENRO_EXTRA_PORTS (separated by colons) followed by the system's serial
ports; --port puts its port first.

Exit status:
  0   success
  1   the device or file differs, the device is not blank, the board refused a burn or an erase, the
      ROM type cannot be erased ("Unsupported Device!"), a burn or erase question was answered No,
      a byte cannot be burned over what the device holds, or the reads of read --passes differ
  2   no board answered, no port, the port cannot be opened, or the board stopped answering (time-out)
  64  bad usage
  74  a file cannot be opened, read, created or written, is too big for the buffer, or holds data
      beyond the device; an existing FILE was not replaced (question answered No)
  129 ended by SIGHUP (the terminal closed)
  130 ended by Ctrl+C (SIGINT)
  143 ended by SIGTERM
  An ended command closes the link and writes no half file.
)";
    return text;
}

} // namespace fenro::cli
