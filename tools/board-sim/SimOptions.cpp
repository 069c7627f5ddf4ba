/*
 * Turns the command line into SimOptions. Each argument is matched by name, and its value is taken
 * after '=' or from the next argument through small lambdas that set result.error on failure; the
 * first error ends parsing. After the loop, stray options given without a timing get a default of
 * 1 ms after the answer. Usage returns the help text.
 */
#include "SimOptions.h"

#include "FirmwareTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace fenro::boardsim {

namespace {

// Upper bounds for stray delays and counts; the error texts below spell out the same numbers.
constexpr unsigned long kMaxStrayMs = 10'000;
constexpr unsigned long kMaxStrayCount = 100;

// tolower gets each char as unsigned char, since a negative char value is not a valid argument to
// it.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Decimal, or hexadecimal with 0x.
std::optional<unsigned long> ParseNumber(std::string_view text, unsigned long max) {
    // "0x1F" parses in base 16 as 31. "0x" alone stays base 10, stops at 'x' and is rejected; a
    // sign, an empty text, trailing characters or a value above max all give nullopt.
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    unsigned long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || ec != std::errc() || ptr != end || value > max) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> SimOptionParser::FindRow(std::string_view text) {
    // A single digit below kRowCount is a row index. Any other text must match a row's whole name
    // or its text up to the first space, ignoring case.
    if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + FirmwareTable::kRowCount) {
        return text[0] - '0';
    }
    for (int row = 0; row < FirmwareTable::kRowCount; ++row) {
        const std::string_view name = FirmwareTable::Row(row).name;
        const std::string_view firstWord = name.substr(0, name.find(' '));
        if (SameText(text, name) || SameText(text, firstWord)) {
            return row;
        }
    }
    return std::nullopt;
}

// Options start at their defaults, and a single-value option given twice keeps its last value.
SimOptionParser::Result SimOptionParser::Parse(const std::vector<std::string>& args) {
    Result result;
    SimOptions& options = result.options;
    StrayBehaviour& stray = options.board.stray;
    bool strayWanted = false;
    // Records the message and returns a copy of result.
    const auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments starting with "--" are split at '=', so "-h=x" stays whole and is
        // reported as unknown.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // The option's value: after '=' or the next argument.
        const auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) {
                return inlineValue;
            }
            if (i + 1 < args.size()) {
                return args[++i];
            }
            return std::nullopt;
        };
        // A missing value gives "needs ..." and an unparsable or too large one gives "is not ...";
        // both return nullopt.
        const auto number = [&](unsigned long max, const char* what) -> std::optional<unsigned long> {
            const auto text = value();
            if (!text) {
                result.error = name + " needs " + what;
                return std::nullopt;
            }
            const auto parsed = ParseNumber(*text, max);
            if (!parsed) {
                result.error = name + ": '" + *text + "' is not " + what;
            }
            return parsed;
        };
        // The text is split at its first '=', so "--image=0=rom.bin" gives row 0 and file rom.bin,
        // and a file name may itself contain '='.
        const auto rowFile = [&]() -> std::optional<RowFile> {
            const auto text = value();
            if (!text) {
                result.error = name + " needs ROW=FILE";
                return std::nullopt;
            }
            const auto eq = text->find('=');
            if (eq == std::string::npos || eq + 1 == text->size()) {
                result.error = name + ": '" + *text + "' is not ROW=FILE";
                return std::nullopt;
            }
            const std::string rowText = text->substr(0, eq);
            const auto row = FindRow(rowText);
            if (!row) {
                result.error =
                    name + ": unknown ROM type '" + rowText + "' (use 0-5 or a name such as K556RT4)";
                return std::nullopt;
            }
            return RowFile{*row, text->substr(eq + 1)};
        };
        // A flag rejects "--echo=1" and never consumes the next argument.
        const auto flag = [&](bool& target) {
            if (inlineValue) {
                result.error = name + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        // An empty path is rejected as well as a missing one.
        const auto text = [&](std::string& target) {
            const auto given = value();
            if (!given || given->empty()) {
                result.error = name + " needs a path";
                return false;
            }
            target = *given;
            return true;
        };

        bool ok = true;
        if (name == "--help" || name == "-h") {
            ok = flag(options.help);
        } else if (name == "--silent") {
            ok = flag(options.board.silent);
        } else if (name == "--echo") {
            ok = flag(options.echo);
        } else if (name == "--double-answer") {
            ok = flag(options.board.doubleAnswer);
        } else if (name == "--nibble-noise") {
            ok = flag(options.board.nibbleNoise);
        } else if (name == "--erase-fail") {
            ok = flag(options.board.eraseFail);
        } else if (name == "--erase-ms" || name == "--latency-ms") {
            // Both options share one limit; the conditional picks which field gets the value.
            const auto ms = number(60'000, "a number of milliseconds (0-60000)");
            ok = ms.has_value();
            if (ok) {
                (name == "--erase-ms" ? options.board.eraseMs : options.board.latencyMs) =
                    static_cast<int>(*ms);
            }
        } else if (name == "--stray-ms") {
            const auto ms = number(kMaxStrayMs, "a number of milliseconds (0-10000)");
            ok = ms.has_value();
            if (ok) {
                // A fixed delay is stored as a range whose two ends are equal.
                stray.afterAnswer = StrayBehaviour::Delay{static_cast<int>(*ms), static_cast<int>(*ms)};
            }
        } else if (name == "--stray-random-ms") {
            // The range is split at its first '-': "5-20" gives 5 and 20, "20-5" fails because MIN
            // is above MAX, and "-5" fails on its empty MIN.
            const auto range = value();
            const auto dash = range ? range->find('-') : std::string::npos;
            const auto low =
                dash != std::string::npos ? ParseNumber(range->substr(0, dash), kMaxStrayMs) : std::nullopt;
            const auto high =
                dash != std::string::npos ? ParseNumber(range->substr(dash + 1), kMaxStrayMs) : std::nullopt;
            ok = low && high && *low <= *high;
            if (!range) {
                result.error = name + " needs MIN-MAX";
            } else if (!ok) {
                result.error =
                    name + ": '" + *range + "' is not MIN-MAX milliseconds (each 0-10000, MIN not above MAX)";
            } else {
                stray.afterAnswer = StrayBehaviour::Delay{static_cast<int>(*low), static_cast<int>(*high)};
            }
        } else if (name == "--stray-chance") {
            const auto percent = number(100, "a percentage (0-100)");
            ok = percent.has_value();
            if (ok) {
                stray.chancePercent = static_cast<int>(*percent);
                // Setting a chance marks strays as wanted, so the default timing after the loop
                // applies.
                strayWanted = true;
            }
        } else if (name == "--stray-count") {
            const auto count = number(kMaxStrayCount, "a number of bytes (1-100)");
            // A count of 0 parses but gets its own message; number already rejects anything above
            // 100.
            ok = count.has_value() && *count >= 1;
            if (count && !ok) {
                result.error = name + ": the count must be at least 1";
            }
            if (ok) {
                stray.count = static_cast<int>(*count);
                strayWanted = true;
            }
        } else if (name == "--stray-during-request") {
            ok = flag(stray.duringRequest);
        } else if (name == "--sequential") {
            ok = flag(stray.sequential);
        } else if (name == "--seed") {
            const auto seed = number(0xFFFF'FFFF, "a number (0-4294967295)");
            ok = seed.has_value();
            if (ok) {
                options.seed = static_cast<std::uint32_t>(*seed);
            }
        } else if (name == "--line-rate") {
            // number checks only the upper bound, so the 300 baud minimum is checked here: 200
            // gives "must be at least 300 baud".
            const auto baud = number(100'000'000, "a rate in baud (300-100000000)");
            ok = baud.has_value() && *baud >= 300;
            if (baud && !ok) {
                result.error = name + ": the rate must be at least 300 baud";
            }
            if (ok) {
                options.lineRate = static_cast<unsigned>(*baud);
            }
        } else if (name == "--fail-burn-at" || name == "--drop-read-at" || name == "--stray-at" ||
                   name == "--forget-burn-at" || name == "--flaky-at") {
            // All five address options share one parser; the chained conditional picks the set
            // that receives the address.
            const auto address = number(0xFFFF, "an address (0-65535 or 0x0000-0xFFFF)");
            ok = address.has_value();
            if (ok) {
                (name == "--fail-burn-at"     ? options.board.failBurnAt
                 : name == "--drop-read-at"   ? options.board.dropReadAt
                 : name == "--forget-burn-at" ? options.board.forgetBurnAt
                 : name == "--flaky-at"       ? options.board.flakyAt
                                              : stray.at)
                    .insert(static_cast<std::uint16_t>(*address));
                // Of these address options, only --stray-at counts as asking for strays.
                strayWanted = strayWanted || name == "--stray-at";
            }
        } else if (name == "--hang-up-after") {
            // Any count from 0 to 1,000,000,000 is accepted.
            const auto count = number(1'000'000'000, "a number of requests");
            ok = count.has_value();
            if (ok) {
                options.hangUpAfter = static_cast<unsigned>(*count);
            }
        } else if (name == "--image" || name == "--dump") {
            const auto entry = rowFile();
            ok = entry.has_value();
            if (ok) {
                (name == "--image" ? options.images : options.dumps).push_back(*entry);
            }
        } else if (name == "--link") {
            ok = text(options.linkPath);
        } else if (name == "--log") {
            ok = text(options.logPath);
        } else {
            // The argument is reported as written, including any "=value".
            return fail("unknown argument '" + args[i] + "'");
        }
        // A failing option has already set result.error in its lambda.
        if (!ok) {
            return result;
        }
    }
    // Saying where, how often or how many strays without saying when: 1 ms after the answer.
    if (strayWanted && !stray.Any()) {
        stray.afterAnswer = StrayBehaviour::Delay{1, 1};
    }
    return result;
}

// Text printed for --help; its ranges repeat the limits checked in Parse, so the two change
// together.
const char* SimOptionParser::Usage() {
    return "Usage: fenro-board-sim [OPTION]...\n"
           "A virtual ROM programmer board on a pseudo-terminal. Prints the port's path as the first line "
           "and\n"
           "serves until interrupted (SIGINT or SIGTERM).\n"
           "\n"
           "ROW is a ROM type row: 0-5 or its name (K556RT4, K556RT5, i2716, i2764, AT28C16, AT28C64).\n"
           "  --link PATH           also make a symbolic link PATH to the port (removed on exit)\n"
           "  --image ROW=FILE      load ROW's device from a raw binary file of exactly its size\n"
           "  --dump ROW=FILE       write ROW's device to FILE on exit\n"
           "  --log FILE            write every complete request to FILE, one line of hex bytes each\n"
           "  --erase-ms N          a chip erase answers after N ms (default 50)\n"
           "  --line-rate BAUD      every request is taken and every answer sent only after its characters'\n"
           "                        time on a line of BAUD (11 bits a character), as on a real serial line\n"
           "  --seed N              the seed of every random choice (strays, --nibble-noise), for\n"
           "                        repeatable runs; default: a new one each run\n"
           "  --help, -h            show this help\n"
           "Faults:\n"
           "  --silent              never answer\n"
           "  --echo                send every received byte back and nothing else (loopback plug)\n"
           "  --latency-ms N        every answer comes N ms late\n"
           "  --fail-burn-at ADDR   a burn at ADDR fails (answer 0x45) and changes nothing\n"
           "  --forget-burn-at ADDR a burn at ADDR is acknowledged but changes nothing\n"
           "  --drop-read-at ADDR   a read at ADDR gets no answer\n"
           "  --flaky-at ADDR       every second read at ADDR has bit 0 flipped (a flickering bit)\n"
           "  --double-answer       every read answer is followed by a second byte (its complement)\n"
           "  --nibble-noise        K556RT4 reads carry random upper four bits\n"
           "  --hang-up-after N     close the port after N complete requests, like an unplugged adapter\n"
           "  --erase-fail          a chip erase answers 0x45 and erases nothing\n"
           "Stray bytes (of no request, around the answers to reads and burns; the number sent goes to\n"
           "standard error on exit):\n"
           "  --stray-ms N          a stray byte N ms after every answer, the answer's complement\n"
           "  --stray-random-ms MIN-MAX\n"
           "                        a stray byte MIN to MAX ms after every answer, drawn anew each time\n"
           "  --stray-during-request\n"
           "                        a stray byte while every request comes in, the complement of its\n"
           "                        answer, which follows 1 ms later\n"
           "  --stray-at ADDR       only requests at ADDR get strays\n"
           "  --stray-chance PERCENT\n"
           "                        only PERCENT of the requests get strays, drawn for each (default 100)\n"
           "  --stray-count N       N stray bytes each time, 1 ms apart (default 1)\n"
           "  --sequential          the firmware does one thing at a time: a request that comes in while a\n"
           "                        stray is due is answered only after it, and a stray after an answer is\n"
           "                        the complement of the answer the next request gets (of the next\n"
           "                        address's when none has come in yet)\n"
           "--stray-at, --stray-chance or --stray-count without a time: the strays come 1 ms after the\n"
           "answer.\n"
           "ADDR is decimal or 0x hexadecimal. Fail, drop, flaky and stray-at options may be given more than "
           "once.\n"
           "Exit status: 0 after a clean stop, 1 when the port or a dump fails, 2 for bad arguments.\n";
}

} // namespace fenro::boardsim
