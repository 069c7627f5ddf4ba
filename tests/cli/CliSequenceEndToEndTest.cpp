// fenro-cli's compare --all, burn's check and --erase, and read --passes against the virtual board, and
// the operation log's lines of every command.

#include "BoardSimFixture.h"
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include "buffer/Crc32.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fenro::cli::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Adds a count of burn requests to the board fixture, used to tell whether a run wrote to the
// chip.
class CliSequences : public BoardSimFixture {
protected:
    // Logged burn requests: four bytes.
    std::size_t Burns() const {
        // Requests() returns the board's log of requests as text, one entry per request.
        const auto requests = Requests();
        // A four-byte request logs as four two-digit hex bytes with three spaces, 4*2+3 = 11
        // characters, as in "38 00 00 03"; the two-byte "60" has 2. Any 11-character entry is
        // counted.
        return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(),
                                                      [](const std::string& r) { return r.size() == 11; }));
    }
};

// The board's i2716 row holds an image differing from image.bin at three addresses. The expected
// lines show the classing: device FF over buffer 0A only clears bits and is burnable, while device
// 00 under buffer 03 needs bits set back and so needs erase.
TEST_F(CliSequences, CompareAllPrintsEveryDifferenceThenTheSummary) {
    Bytes device = Pattern(2048);
    WriteFile("image.bin", device);
    device[0x0001] = 0xFF; // over 0x0A: burnable
    device[0x0400] = 0x00; // under 0x03: needs erase
    device[0x07FF] = 0xFF;
    WriteFile("device.bin", device);
    StartBoard({"--image", "2=" + Path("device.bin")});

    auto r = Cli({"--quiet", "--type", "i2716", "compare", "--all", Path("image.bin")});
    // Status 1 reports differences; each difference goes to stdout and the summary to stderr, so
    // the listing stays usable as data.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "0x0001 buffer 0A device FF burnable\n"
                     "0x0400 buffer 03 device 00 needs erase\n"
                     "0x07FF buffer FC device FF burnable\n");
    EXPECT_EQ(r.err, "3 of 2048 bytes differ: 2 burnable, 1 needs erase\n");

    // Comparing against the very file the board serves must give status 0 and an empty listing.
    r = Cli({"--quiet", "--type", "i2716", "compare", "--all", Path("device.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "The device matches the buffer.\n");
}

// Nothing is burned over what the device holds when a byte cannot be: the board logs no burn request.
TEST_F(CliSequences, BurnIsRefusedOverBitsThatCannotComeBack) {
    // `row` selects the board image the type uses; `device` and `image` fill every byte of chip
    // and file, so every address differs.
    struct Case {
        const char* type;
        int row;
        std::size_t size;
        std::uint8_t device;
        std::uint8_t image;
        const char* firstLine;
    };
    // The same kind of refusal is worded per type: "needs erase" on the i2764, "cannot be changed"
    // on the K556RT4.
    const std::vector<Case> cases{
        {"i2764", 3, 8192, 0x0F, 0x1F, "0x0000 buffer 1F device 0F needs erase\n"},
        {"K556RT4", 0, 256, 0x0C, 0x03, "0x0000 buffer 03 device 0C cannot be changed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        WriteFile("device.bin", Bytes(c.size, c.device));
        WriteFile("image.bin", Bytes(c.size, c.image));
        StartBoard({"--image", std::to_string(c.row) + "=" + Path("device.bin")});
        const auto r = Cli({"--yes", "--quiet", "--type", c.type, "burn", Path("image.bin")});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_TRUE(r.out.starts_with(c.firstLine)) << r.out;
        // With every byte differing, the listing holds exactly one line per byte.
        EXPECT_EQ(static_cast<std::size_t>(std::count(r.out.begin(), r.out.end(), '\n')), c.size);
        std::string expected =
            "Sure?: Do you want burn ROM device with current buffer content? [y/N] yes (--yes)\n";
        expected.append(std::to_string(c.size))
            .append(" bytes cannot be burned over what the device holds.\n");
        EXPECT_EQ(r.err, expected);
        StopBoard();
        // One hello plus one read per byte, e.g. 1 + 256 for the K556RT4: the check read the whole
        // chip and stopped before any burn.
        EXPECT_EQ(Requests().size(), 1 + c.size); // the hello and the check's reads
        EXPECT_EQ(Burns(), 0u);
    }
}

// The device already holds the first 100 bytes of the image and FF elsewhere, so the check finds
// only burnable differences.
TEST_F(CliSequences, BurnGoesOnWhereOnlyBurnableBitsChangeAndNotAtAllWhenTheDeviceHoldsTheImage) {
    const Bytes image = Pattern(512);
    Bytes device(512, 0xFF);
    std::copy_n(image.begin(), 100, device.begin()); // half burned before
    WriteFile("device.bin", device);
    WriteFile("image.bin", image);
    StartBoard({"--image", "1=" + Path("device.bin"), "--dump", "1=" + Path("dump.bin")});

    auto r = Cli({"--yes", "--quiet", "--type", "K556RT5", "burn", Path("image.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // All 512 bytes are burned, the 100 matching ones included: the check only decides whether the
    // burn runs.
    EXPECT_EQ(Burns(), 512u);

    // The second run finds the image already there and burns nothing, so the count stays at 512.
    r = Cli({"--yes", "--quiet", "--type", "K556RT5", "burn", Path("image.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Sure?: Do you want burn ROM device with current buffer content? [y/N] yes (--yes)\n"
                     "The device already holds the image.\n");
    EXPECT_EQ(Burns(), 512u);

    // --no-check burns all the same, with no read before.
    const std::size_t before = Requests().size();
    r = Cli(
        {"--yes", "--quiet", "--no-verify", "--no-check", "--type", "K556RT5", "burn", Path("image.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(StopBoard(), 0);
    // With no check and no verify, only the hello and one burn per byte are sent.
    EXPECT_EQ(Requests().size(), before + 1 + 512);
    EXPECT_EQ(Burns(), 1024u);
    EXPECT_EQ(ReadFile("dump.bin"), image);
}

// Row 5 starts as all zeros, which a plain burn could not turn into the pattern, so the first run
// depends on the erase taking place.
TEST_F(CliSequences, BurnEraseErasesAnAT28C64FirstAndRefusesOtherTypes) {
    const Bytes image = Pattern(8192);
    WriteFile("image.bin", image);
    WriteFile("old.bin", Bytes(8192, 0x00));
    StartBoard({"--image", "5=" + Path("old.bin"), "--dump", "5=" + Path("dump.bin")});

    auto r = Cli({"--yes", "--quiet", "--type", "at28c64", "--erase", "burn", Path("image.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Sure?: Do you want burn ROM device with current buffer content? [y/N] yes (--yes)\n"
                     "ERASE: ERASE process completed!\n"
                     "BURN: Burn process complete!\n"
                     "Compapre ROM vs Buffer: Compare process complete! \n ROM content match Buffer.\n");
    // Waits for hello, erase and one burn plus one verify read per byte before reading the log, so
    // the list is complete.
    ASSERT_TRUE(WaitForRequests(2 + 8192 + 8192));
    auto requests = Requests();
    // Pins the head of the log exactly: two short requests, then the first 11-character one.
    EXPECT_EQ(requests[0], "60");
    EXPECT_EQ(requests[1], "3A");
    EXPECT_EQ(requests[2], "38 00 00 03");

    // `--erase` with an i2764 is refused before the port is used: the request count below is
    // unchanged and dump.bin still holds the first burn.
    r = Cli({"--yes", "--quiet", "--type", "i2764", "--erase", "burn", Path("image.bin")});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "fenro-cli: Unsupported Device!\n");
    EXPECT_EQ(StopBoard(), 0);
    EXPECT_EQ(Requests().size(), 2u + 8192 + 8192); // nothing sent, not even the hello
    EXPECT_EQ(ReadFile("dump.bin"), image);
}

// Every byte reads 0x0F except 0x0042, which the board makes flicker between reads.
TEST_F(CliSequences, ReadPassesFindsAFlickeringBitAndWritesNoFile) {
    WriteFile("device.bin", Pattern(256, 0x0F));
    StartBoard({"--image", "0=" + Path("device.bin"), "--flaky-at", "0x0042"});

    auto r = Cli({"--quiet", "--type", "K556RT4", "read", "--passes", "3", Path("out.bin")});
    EXPECT_EQ(r.status, 1) << r.err;
    // The line lists each pass's value, then the bits that changed: 01 ^ 00 = 01.
    EXPECT_EQ(r.err, "0x0042 reads 01 00 01 changed 01\n"
                     "Reads differ at 1 addresses: check the chip's seating and contacts.\n");
    EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));
    StopBoard();
    // One hello plus three full passes of 256 reads; the run stops only after comparing all
    // passes.
    EXPECT_EQ(Requests().size(), 1u + 3 * 256);

    // A steady board: the file as a plain read writes it.
    StartBoard({"--image", "0=" + Path("device.bin")});
    // Two agreeing passes write the file exactly as a plain read would.
    r = Cli({"--quiet", "--type", "K556RT4", "read", "--passes", "2", Path("out.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile("out.bin"), Pattern(256, 0x0F));
}

// Every command of fenro-cli that works on the board or on files adds its lines to the operation log: a
// file it loads or writes one, and each job one, the steps of a burn (erase, check, burn, verify) together,
// as read --passes and compare --all; a burn the check refuses too. The commands are those --help lists.
TEST_F(CliSequences, EveryCommandAddsItsLinesToTheOperationLog) {
    // One run of fenro-cli and the log lines it must add. Cases share the board and files and run
    // in order, so later ones depend on earlier ones.
    struct Case {
        std::vector<std::string> options;
        std::string command;
        std::vector<std::string> files;
        int status;
        std::vector<std::string> lines; // the commands of the lines added, in order
        std::string outcome;            // in the outcome of one of them, when it matters
    };
    Bytes rt4 = Pattern(256); // eight bits a byte: the chip keeps the low four
    Bytes rt4Held = rt4;
    // What the K556RT4 keeps: the checked burn's CRC below is taken over these bytes, not over
    // rt4.bin.
    for (std::uint8_t& b : rt4Held) {
        b &= 0x0F;
    }
    WriteFile("image.bin", Pattern(512));
    WriteFile("image8k.bin", Pattern(8192));
    WriteFile("rt4.bin", rt4);
    WriteFile("programmed.bin", Bytes(8192, 0x00)); // an i2764 that holds other data
    // Input of the bin2text case; text2bin then reads the conv.txt that bin2text wrote, so
    // bin2text must run first.
    WriteFile("conv.bin", {0x01, 0xAB});
    // Row 3 holds zeros, so the checked i2764 burn is refused with status 1. The k556rt5 row gets
    // image.bin from the first burn case, which is why later compares match and the blank check
    // fails.
    StartBoard({"--image", "3=" + Path("programmed.bin")});

    const std::string load = "File: Read to Buffer";
    const std::string write = "File: Write from Buffer";
    const std::string checkedBurn = "Device: Burn from Buffer (check, burn, verify)";
    // Split writes low.bin and high.bin for merge, and read writes out.bin; reordering these cases
    // would break the ones after them.
    const std::vector<Case> cases{
        {{}, "ports", {}, 0, {}, ""},
        {{"--type", "k556rt5", "--yes", "--no-check", "--no-verify"},
         "burn",
         {"image.bin"},
         0,
         {load, "Device: Burn from Buffer"},
         "Burn process complete!"},
        {{"--type", "k556rt5"}, "read", {"out.bin"}, 0, {"Device: Read to buffer", write}, ""},
        {{"--type", "k556rt5", "--yes", "--passes", "3"},
         "read",
         {"out.bin"},
         0,
         {"Device: Verified read (3 reads)", write},
         "All 3 reads agree: 512 bytes, CRC-32 "},
        {{"--type", "k556rt5"}, "compare", {"image.bin"}, 0, {load, "Device: Compare to buffer"}, ""},
        {{"--type", "k556rt5", "--all"},
         "compare",
         {"image.bin"},
         0,
         {load, "Device: List differences"},
         "The device matches the buffer."},
        {{"--type", "k556rt5"}, "blank", {}, 1, {"Device: Blank check"}, "Blank check failed"},
        {{"--type", "at28c64", "--yes"}, "erase", {}, 0, {"Device: Erase"}, "ERASE process completed!"},
        {{"--type", "at28c64", "--yes", "--erase"},
         "burn",
         {"image8k.bin"},
         0,
         {load, "Device: Burn from Buffer (erase, burn, verify)"},
         "Compare process complete! ROM content match Buffer."},
        {{"--type", "i2764", "--yes"},
         "burn",
         {"image8k.bin"},
         1,
         {load, checkedBurn},
         " bytes cannot be burned over what the device holds."},
        {{"--type", "k556rt4", "--yes"}, "burn", {"rt4.bin"}, 0, {load, checkedBurn}, ""},
        {{}, "checksum", {"image.bin"}, 0, {load}, ""},
        {{}, "bin2text", {"conv.bin"}, 0, {"Tools: BIN to TEXT"}, ""},
        {{}, "text2bin", {"conv.txt"}, 0, {"Tools: TEXT to BIN"}, ""},
        {{"--nibbles"},
         "split",
         {"image.bin", "low.bin", "high.bin"},
         0,
         {"Tools: Split image"},
         "Image split into "},
        {{"--nibbles"},
         "merge",
         {"low.bin", "high.bin", "merged.bin"},
         0,
         {"Tools: Merge images"},
         "File write done!"},
        {{}, "run-address", {}, 0, {"Device: Run Address Count"}, ""},
        {{}, "restart", {}, 0, {"Device: Restart Programmator"}, ""},
    };

    // A missing log file reads as no lines, so the first case starts from zero.
    const auto logLines = [this] {
        std::ifstream file(Path("state/Fenro/operations.log"));
        std::vector<std::string> read;
        for (std::string line; std::getline(file, line);) {
            read.push_back(line);
        }
        return read;
    };
    // "time | program | command | ROM type | target | outcome | duration [| CRC-32 …]"
    const auto field = [](const std::string& line, std::size_t index) {
        // Steps over `index` separators: for "t | fenro-cli | Device: Erase | …", index 2 gives
        // "Device: Erase". Too few fields give "".
        std::size_t at = 0;
        for (std::size_t i = 0; i < index && at != std::string::npos; ++i) {
            at = line.find(" | ", at);
            at = at == std::string::npos ? at : at + 3;
        }
        // For the last field `find` returns npos, and substr clamps the length to the line's end.
        return at == std::string::npos ? std::string() : line.substr(at, line.find(" | ", at) - at);
    };
    // Command names run here, compared at the end with those --help lists.
    std::set<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + (c.options.empty() ? "" : " " + c.options.back()));
        covered.insert(c.command);
        // env sets XDG_STATE_HOME for the child only, putting the log under the test directory
        // instead of the user's.
        std::vector<std::string> argv{"/usr/bin/env", "XDG_STATE_HOME=" + Path("state"), FENRO_CLI_PATH,
                                      "--port", Port()};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        argv.push_back(c.command);
        for (const std::string& file : c.files) {
            argv.push_back(Path(file));
        }
        // Counting before and after ties each case to exactly the lines its own run added.
        const std::size_t before = logLines().size();
        const auto r = ChildProcess::Run(argv, 120s);
        EXPECT_EQ(r.status, c.status) << r.err;
        const std::vector<std::string> after = logLines();
        // Assert, so the indexing below stays inside `after`.
        ASSERT_EQ(after.size(), before + c.lines.size()) << r.err;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(field(after[before + i], 1), "fenro-cli");
            EXPECT_EQ(field(after[before + i], 2), c.lines[i]) << after[before + i];
        }
        if (!c.outcome.empty()) {
            // The outcome may sit in any of the new lines: for a burn it belongs to the job's
            // line, not the file load's.
            EXPECT_TRUE(std::any_of(
                after.begin() + static_cast<std::ptrdiff_t>(before), after.end(),
                [&](const std::string& line) { return field(line, 5).find(c.outcome) != std::string::npos; }))
                << after.back();
        }
        // Only the K556RT4 burn checks field 7; %08X gives eight upper-case hex digits, as in
        // "CRC-32 0000ABCD".
        if (c.files == std::vector<std::string>{"rt4.bin"}) {
            // What the chip holds: the low nibbles of the image.
            char crc[32];
            std::snprintf(crc, sizeof crc, "CRC-32 %08X", static_cast<unsigned>(Crc32::Of(rt4Held)));
            EXPECT_EQ(field(after.back(), 7), crc) << after.back();
        }
    }

    // Every command --help lists has its case.
    const auto help = ChildProcess::Run({FENRO_CLI_PATH, "--help"});
    // Reads only the "Commands:" section, which ends at its first blank line.
    std::istringstream text(help.out);
    std::size_t listed = 0;
    bool inCommands = false;
    for (std::string line; std::getline(text, line) && !(inCommands && line.empty());) {
        if (line == "Commands:") {
            inCommands = true;
        } else if (inCommands && line.starts_with("  ") && line[2] != ' ') {
            const std::string name = line.substr(2, line.find(' ', 2) - 2);
            EXPECT_TRUE(covered.contains(name)) << "no case for " << name;
            ++listed;
        }
    }
    // Each listed name is already in `covered`, so equal counts leave no case for a command --help
    // does not list, provided no name is listed twice.
    EXPECT_EQ(listed, covered.size());
}

} // namespace
} // namespace fenro::cli::test
