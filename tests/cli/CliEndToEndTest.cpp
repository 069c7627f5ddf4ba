// The real fenro-cli against the virtual board on a pseudo-terminal.

#include "BoardSimFixture.h"
#include "ChildProcess.h"

#include "buffer/ImageChecksums.h"
#include "formats/ImageFileCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fenro::cli::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

class CliEndToEnd : public BoardSimFixture {};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Runs the program directly, with no board started; the port name is given only as an option.
TEST_F(CliEndToEnd, PortsListsTheGivenPortFirst) {
    const auto r = ChildProcess::Run({FENRO_CLI_PATH, "--port", "ttyFENRO9", "ports"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The listing must start with the --port value on a line of its own, ahead of anything else it
    // lists.
    EXPECT_TRUE(r.out.starts_with("ttyFENRO9\n")) << r.out;
}

#ifdef FENRO_CLI_TEXTS
// Under a ru_* locale fenro-cli speaks Russian, from its translations module; in English, and without the
// module beside it (a copied program), it speaks English and ends the same way.
TEST_F(CliEndToEnd, MessagesFollowTheLocaleAndAMissingModuleGivesEnglish) {
    // A copy placed in the test's own directory has no translations module beside it, which is
    // what the third case needs.
    const std::string copied = Path("fenro-cli");
    std::filesystem::copy_file(FENRO_CLI_PATH, copied);
    const char* before = std::getenv("LANG");
    // The old value is copied into a string because later setenv calls may invalidate the pointer
    // that getenv returned.
    const std::string saved = before != nullptr ? before : "";
    struct Case {
        const char* lang;
        std::string program;
        const char* text;
    };
    // The first two cases run the installed program in Russian and in English. The third runs the
    // copy under a Russian locale, which falls back to English.
    const Case cases[] = {{"ru_RU.UTF-8", FENRO_CLI_PATH, "Программатор не найден!"},
                          {"C.UTF-8", FENRO_CLI_PATH, "Board not found!"},
                          {"ru_RU.UTF-8", copied, "Board not found!"}};
    // A silent board never answers, so every case fails with status 2 and the not-found text; only
    // the language differs.
    StartBoard({"--silent"});
    // LC_ALL and LC_MESSAGES are cleared on each pass because either would outrank LANG when the
    // child chooses its message language.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.program);
        ::setenv("LANG", c.lang, 1);
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        const auto r = ChildProcess::Run({c.program, "--port", Port(), "--quiet", "--type", "0", "blank"});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_TRUE(Contains(r.err, c.text)) << r.err;
    }
    // The restore is reached even when an expectation fails, since EXPECT_* never returns early. A
    // LANG that was unset before is unset again rather than set to an empty string.
    if (before != nullptr) {
        ::setenv("LANG", saved.c_str(), 1);
    } else {
        ::unsetenv("LANG");
    }
}
#endif

TEST_F(CliEndToEnd, ReadWritesTheDeviceToFileWithProgressAtEachTenth) {
    const Bytes image = Pattern(512);
    WriteFile("image.bin", image);
    // The board serves image.bin as the contents of slot 1, which is the slot the K556RT5 read
    // below returns.
    StartBoard({"--image", "1=" + Path("image.bin")});
    // Without --quiet, progress lines go to standard error ahead of the final message.
    const auto r = Cli({"--type", "K556RT5", "read", Path("out.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile("out.bin"), image);
    // A tenth of 512 bytes is 51.2, and the first line shows address 0x0034 (52). Nine tenths is
    // 460.8, shown as 0x01CD (461).
    EXPECT_TRUE(r.err.starts_with("read      10%  0x0034")) << r.err;
    EXPECT_TRUE(Contains(r.err, "\nread      90%  0x01CD")) << r.err;
    EXPECT_TRUE(r.err.ends_with("\nout.bin: File write done!\n")) << r.err;
    // Only progress and the final message appear; the status texts never do.
    EXPECT_FALSE(Contains(r.err, "Idle")) << r.err;
    EXPECT_FALSE(Contains(r.err, "ROM read at")) << r.err;
}

TEST_F(CliEndToEnd, ReadReplacesAnExistingFileOnlyWithYes) {
    const Bytes image = Pattern(512);
    WriteFile("image.bin", image);
    // A four-byte out.bin that a refused run must leave untouched.
    WriteFile("out.bin", {'k', 'e', 'e', 'p'});
    StartBoard({"--image", "1=" + Path("image.bin")});

    // The child's standard input is no terminal, so the overwrite question is answered No, as the
    // expected text says.
    const auto refused = Cli({"--quiet", "--type", "1", "read", Path("out.bin")});
    // Status 74 is the one every file problem ends with in these tests.
    EXPECT_EQ(refused.status, 74) << refused.err;
    EXPECT_EQ(refused.err, "File already exist!: Overwrite selected file? [y/N] no (not a terminal; --yes "
                           "answers Yes)\n");
    EXPECT_EQ(ReadFile("out.bin"), (Bytes{'k', 'e', 'e', 'p'}));
    // No request at all shows the question came before any contact with the board.
    EXPECT_TRUE(WaitForRequests(0) && Requests().empty()) << "asked only after reading the device";

    // The same question is now answered Yes, and the read goes ahead and replaces the four bytes.
    const auto replaced = Cli({"--quiet", "--yes", "--type", "1", "read", Path("out.bin")});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(ReadFile("out.bin"), image);
    // Asked once, before the read.
    EXPECT_EQ(replaced.err, "File already exist!: Overwrite selected file? [y/N] yes (--yes)\n"
                            "out.bin: File write done!\n");
}

// Another program keeps the operation log locked (a stopped Fenro, a slow network home): the commands
// end as without a log, their lines go in all the same, and standard error says so once per run.
TEST_F(CliEndToEnd, ALockedOperationLogHoldsNoCommandUp) {
    // XDG_STATE_HOME is pointed at Path("state") below, so this is where fenro-cli finds its
    // operation log.
    const std::string log = Path("state/Fenro/operations.log");
    std::filesystem::create_directories(Path("state/Fenro"));
    std::ofstream(log) << "";
    // Read-only access is enough for flock. LOCK_NB makes the setup fail at once rather than block
    // if the lock cannot be taken.
    const int holder = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    // Saved and restored the same way as LANG in the locale test.
    const char* before = std::getenv("XDG_STATE_HOME");
    const std::string saved = before != nullptr ? before : "";
    ::setenv("XDG_STATE_HOME", Path("state").c_str(), 1);

    const Bytes image = Pattern(512);
    WriteFile("image.bin", image);
    StartBoard({"--image", "1=" + Path("image.bin")});
    // The warning carries the full log path and must head each run's standard error exactly once.
    const std::string warning = "fenro-cli: the operation log " + log +
                                " is locked by another program: lines are added without the lock\n";
    const auto read = Cli({"--quiet", "--type", "1", "read", Path("out.bin")});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(ReadFile("out.bin"), image);
    EXPECT_EQ(read.err, warning + "out.bin: File write done!\n");
    // checksum touches only a file, yet it still writes to the log and so meets the same lock.
    const auto checksum = Cli({"--type", "1", "checksum", Path("image.bin")});
    EXPECT_EQ(checksum.status, 0) << checksum.err;
    EXPECT_TRUE(checksum.out.starts_with("size 512 (0200)  CRC-32 ")) << checksum.out;
    EXPECT_EQ(checksum.err, warning);

    // The log is read while the lock is still held, so the count below shows that lines were
    // appended anyway.
    std::ifstream written(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(written, line);) {
        lines.push_back(line);
    }
    ::close(holder);
    // The environment is restored before the ASSERT below, because a failing ASSERT returns from
    // the test and would leave XDG_STATE_HOME pointing into the test directory.
    if (before != nullptr) {
        ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_STATE_HOME");
    }
    ASSERT_EQ(lines.size(), 3u); // the device read, the file written, the file checked
    // Fields are separated by " | ", with the program name and the operation in the middle.
    EXPECT_TRUE(Contains(lines[0], " | fenro-cli | Device: Read to buffer | ")) << lines[0];
}

TEST_F(CliEndToEnd, BurnProgramsTheDeviceFromTheFileAndReadsItBack) {
    const Bytes image = Pattern(2048);
    WriteFile("image.bin", image);
    // Slot 4's final contents go to dump.bin, which is read only after StopBoard has returned 0.
    StartBoard({"--dump", "4=" + Path("dump.bin")});
    // --yes answers the burn question and --quiet drops the progress lines, so standard error
    // holds only the messages.
    const auto r = Cli({"--yes", "--quiet", "--type", "at28c16", "burn", Path("image.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Sure?: Do you want burn ROM device with current buffer content? [y/N] yes (--yes)\n"
                     "BURN: Burn process complete!\n"
                     "Compapre ROM vs Buffer: Compare process complete! \n ROM content match Buffer.\n");
    EXPECT_EQ(StopBoard(), 0);
    EXPECT_EQ(ReadFile("dump.bin"), image);
    const auto requests = Requests();
    // One hello, then one request per byte burned and one per byte verified; the verify runs
    // unless --no-verify is given.
    ASSERT_EQ(requests.size(), 1u + 2048u + 2048u);
    EXPECT_EQ(requests[0], "60");
    EXPECT_EQ(requests[2048], "31 FF 07 FC"); // the last byte: 2047 * 7 + 3 = 0x37FC
    EXPECT_EQ(requests[2049], "32 00 00");    // the verify reads from address 0 on the same connection
}

// A weak cell is acknowledged but keeps its old value: only the verify finds it, with the compare's text.
TEST_F(CliEndToEnd, VerifyAfterBurnFindsWhatTheBoardAcknowledgedButDidNotKeep) {
    WriteFile("image.bin", Pattern(512));
    // The board acknowledges the write at 0x100 but keeps the cell as it was. The pattern holds
    // 0x03 there (256 * 7 + 3 = 0x703), so the verify reports Buffer = 03 ROM = FF.
    StartBoard({"--forget-burn-at", "0x100"});
    auto r = Cli({"--yes", "--type", "K556RT5", "burn", Path("image.bin")});
    // Status 1 marks an operation that ran and failed, as in the failure table below.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(Contains(r.err, "\nburn      10%")) << r.err;
    EXPECT_TRUE(Contains(r.err, "\nverify    10%")) << r.err;
    // The verify's first progress line follows the burn's closing message directly.
    EXPECT_TRUE(Contains(r.err, "\nBURN: Burn process complete!\nverify    10%")) << r.err;
    EXPECT_TRUE(
        r.err.ends_with("\nCompare ROM vs Buffer: Compare failed at address 0100: Buffer = 03 ROM = FF\n"))
        << r.err;

    // With --no-verify the same burn ends with 0, because nothing reads the forgotten cell back.
    r = Cli({"--yes", "--quiet", "--no-verify", "--type", "K556RT5", "burn", Path("image.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.ends_with("\nBURN: Burn process complete!\n")) << r.err;
    StopBoard();
    // The last request is the burn of address 0x01FF with 0xFC, the low byte of 511 * 7 + 3.
    EXPECT_EQ(Requests().back(), "6C FF 01 FC"); // nothing read after the burn
}

// A K556RT4 keeps four bits: the verify judges those, with one note about the image's higher bits; the
// compare of the same file judges the buffer byte whole, as the window's Compare to buffer does.
TEST_F(CliEndToEnd, K556RT4VerifyJudgesTheFourBitsTheChipKeeps) {
    // The pattern is masked to the low four bits, so only the two bytes set below carry higher
    // bits. Those two, 0xA3 and 0x5C, are the "2 addresses" of the note.
    Bytes image = Pattern(256, 0x0F);
    image[0x10] = 0xA3;
    image[0x11] = 0x5C;
    WriteFile("image.bin", image);
    StartBoard({});
    // The chip keeps 0xA3 as 0x03 and 0x5C as 0x0C. The verify looks only at the low four bits, so
    // it still reports a match.
    auto r = Cli({"--yes", "--quiet", "--type", "K556RT4", "burn", Path("image.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(
        r.err.ends_with("\nBURN: Burn process complete!\n"
                        "Compare ROM vs Buffer: the image has bits above the low four at 2 addresses; a "
                        "K556RT4 keeps only the low four\n"
                        "Compapre ROM vs Buffer: Compare process complete! \n ROM content match Buffer.\n"))
        << r.err;

    // Compare takes each byte whole: the file's 0xA3 against the chip's 0x03 fails at 0x0010, the
    // first of the two addresses.
    r = Cli({"--quiet", "--type", "K556RT4", "compare", Path("image.bin")});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(r.err.ends_with("Compare failed at address 0010: Buffer = A3 ROM = 03\n")) << r.err;
}

TEST_F(CliEndToEnd, BurnOfAShortFileLeavesTheRestOfAnEpromBlank) {
    // Padding with 0x00 would program every byte past the file's end: on a UV EPROM only light undoes that.
    WriteFile("short.bin", {0x12, 0x34, 0x56});
    // Slot 2 is the i2716's slot, and it holds 2048 bytes.
    StartBoard({"--dump", "2=" + Path("dump.bin")});
    const auto r = Cli({"--yes", "--quiet", "--type", "i2716", "burn", Path("short.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(StopBoard(), 0);
    // Only the three bytes from the file may differ from the erased value 0xFF.
    Bytes expected(2048, 0xFF);
    expected[0] = 0x12;
    expected[1] = 0x34;
    expected[2] = 0x56;
    EXPECT_EQ(ReadFile("dump.bin"), expected);
}

TEST_F(CliEndToEnd, CompareBlankEraseAndTheDirectCommandsSucceed) {
    const Bytes image = Pattern(8192);
    WriteFile("image.bin", image);
    // Slot 5 starts out as the image, and its final state is written to dump.bin when the board
    // stops.
    StartBoard({"--image", "5=" + Path("image.bin"), "--dump", "5=" + Path("dump.bin")});

    auto r = Cli({"--type", "5", "--quiet", "compare", Path("image.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Compapre ROM vs Buffer: Compare process complete! \n ROM content match Buffer.\n");

    // The erase leaves slot 5 all 0xFF, which both the blank check and the final dump see.
    r = Cli({"--type", "5", "--yes", "erase"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Sure?: Do you really want ERASE ROM device? [y/N] yes (--yes)\n"
                     "ERASE: ERASE process completed!\n");

    r = Cli({"--type", "5", "--quiet", "blank"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Blank check ROM: Blank check process complete! \n ROM is empty.\n");

    // restart and run-address are sent without a device type.
    r = Cli({"restart"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "FENRO_RESTART was sent.\n");
    // The running total counts compare as the hello plus 8192 reads and erase as the hello plus
    // one request. The blank check adds 1 + 8192 more and the restart adds 2.
    EXPECT_TRUE(WaitForRequests((1 + 8192) + 2 + (1 + 8192) + 2));
    r = Cli({"run-address"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "RUN_ADDRESS was sent.\n");
    // run-address adds its own hello and one request, the 0x61 at the end of the list.
    EXPECT_TRUE(WaitForRequests((1 + 8192) + 2 + (1 + 8192) + 2 + 2));

    EXPECT_EQ(StopBoard(), 0);
    EXPECT_EQ(ReadFile("dump.bin"), Bytes(8192, 0xFF));
    const auto requests = Requests();
    ASSERT_GE(requests.size(), 4u);
    // Each run connects anew; the restart's hello is followed by its own 0x60.
    EXPECT_EQ(std::vector<std::string>(requests.end() - 4, requests.end()),
              (std::vector<std::string>{"60", "60", "60", "61"}));
}

TEST_F(CliEndToEnd, ConversionToolsGoThereAndBack) {
    WriteFile("image.bin", {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xFF});
    // No board and no --port: the conversion works on files only.
    auto r = ChildProcess::Run({FENRO_CLI_PATH, "bin2text", Path("image.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "BIN to TEXT: Done!\n");
    const Bytes text = ReadFile("image.txt");
    // Eight bytes go to a line, lines are joined by CRLF, and there is no line end after the
    // shorter last line.
    EXPECT_EQ(std::string(text.begin(), text.end()), "0001020304050607\r\nFF");

    // The original is moved aside, so text2bin writes a new image.bin and the source stays
    // available for the comparison.
    std::filesystem::rename(Path("image.bin"), Path("original.bin"));
    r = ChildProcess::Run({FENRO_CLI_PATH, "text2bin", Path("image.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    // Unlike bin2text, text2bin prints nothing on success.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadFile("image.bin"), ReadFile("original.bin"));
}

// The fixed texts name neither file nor reason: the line before them does. A device is no source.
TEST_F(CliEndToEnd, AFixedFileMessageHasTheFileAndTheReasonOnTheLineBefore) {
    // The link resolves to a character device, which must be refused even though its name looks
    // like an image file.
    std::filesystem::create_symlink("/dev/zero", Path("zero.bin"));
    auto r = ChildProcess::Run({FENRO_CLI_PATH, "bin2text", Path("zero.bin")});
    EXPECT_EQ(r.status, 74) << r.err;
    EXPECT_EQ(r.err, "fenro-cli: Can't open " + Path("zero.bin") +
                         ": a device or socket, not a file\nBIN to TEXT: Can't open source file!\n");
    // A refused source leaves no output file behind.
    EXPECT_FALSE(std::filesystem::exists(Path("zero.txt")));

    // A missing file gives the system's text for ENOENT on the line before the fixed message.
    r = ChildProcess::Run({FENRO_CLI_PATH, "--type", "1", "checksum", Path("missing.hex")});
    EXPECT_EQ(r.status, 74) << r.err;
    EXPECT_EQ(r.err, "fenro-cli: Can't open " + Path("missing.hex") +
                         ": No such file or directory\nRead File: Can't open source file!\n");
}

// "Can't open port!" names neither the port nor the reason: the line before it on standard error does.
TEST_F(CliEndToEnd, APortThatCannotBeOpenedIsNamedWithTheReason) {
    // A regular file passed where a port is expected.
    std::ofstream(Path("plain.bin")) << "not a port";
    // The first case shows that a relative port name is looked up under /dev. The regular file
    // opens but fails the terminal ioctl, which gives the text for ENOTTY.
    const std::pair<std::string, std::string> cases[] = {
        {"./t.port", "/dev/./t.port: No such file or directory"},
        {Path("plain.bin"), Path("plain.bin") + ": Inappropriate ioctl for device"},
    };
    for (const auto& [port, line] : cases) {
        const auto r = ChildProcess::Run({FENRO_CLI_PATH, "--port", port, "--type", "0", "--quiet", "blank"});
        // Port failures end with status 2, like the board failures.
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.err, "fenro-cli: Can't open " + line + "\nI/O port: Can't open port!\n");
    }
}

// Decodes the text into a full-size buffer filled with 0xFF, then trims it to the decoded size so
// it compares equal to the original image. A decode error fails the calling test, but a trimmed
// buffer is still returned.
Bytes Decoded(const std::string& text) {
    Bytes image(ImageBuffer::kSize);
    const auto decoded = ImageFileCodec::Decode(Bytes(text.begin(), text.end()), std::nullopt, 0xFF,
                                                std::span<std::uint8_t, ImageBuffer::kSize>(image));
    EXPECT_FALSE(decoded.error);
    image.resize(decoded.size);
    return image;
}

TEST_F(CliEndToEnd, ReadWritesHexByNameAndSRecordsToStandardOutputAfterItsChecksumLine) {
    const Bytes image = Pattern(512);
    WriteFile("image.bin", image);
    StartBoard({"--image", "1=" + Path("image.bin")});
    // The checksum line that a read prints, computed here from the same bytes.
    const std::string sums = ImageChecksums::Of(image).Line() + "\n";

    // The .hex name alone selects Intel HEX.
    auto r = Cli({"--type", "1", "read", Path("dump.hex")});
    EXPECT_EQ(r.status, 0) << r.err;
    // The checksum line comes just before the done message.
    EXPECT_TRUE(r.err.ends_with(sums + "dump.hex: File write done!\n")) << r.err;
    const Bytes hex = ReadFile("dump.hex");
    EXPECT_EQ(ImageFileCodec::Detect(hex), ImageFormat::IntelHex);
    EXPECT_EQ(Decoded(std::string(hex.begin(), hex.end())), image);

    // "-" as the file sends the records to standard output and --format picks S-records. The
    // messages stay on standard error, so the output decodes as it is.
    r = Cli({"--type", "1", "--format", "srec", "read", "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    // An S-record file opens with its S0 header record.
    EXPECT_TRUE(r.out.starts_with("S0")) << r.out.substr(0, 40);
    EXPECT_EQ(Decoded(r.out), image);
}

TEST_F(CliEndToEnd, BurnCompareAndChecksumTakeRecordsFromStandardInput) {
    const Bytes image = Pattern(512);
    const std::string srec = ImageFileCodec::Encode(ImageFormat::SRecord, image);
    WriteFile("image.s19", Bytes(srec.begin(), srec.end()));
    StartBoard({"--dump", "1=" + Path("dump.bin")});
    // ChildProcess::Run takes a plain argument list, so a shell does the input redirection; "-" as
    // the file name makes fenro-cli read standard input.
    const auto viaStdin = [this](const std::string& args) {
        return ChildProcess::Run(
            {"/bin/sh", "-c",
             std::string(FENRO_CLI_PATH) + " --port " + Port() + " " + args + " - < " + Path("image.s19")});
    };

    auto r = viaStdin("--yes --quiet --type 1 burn");
    EXPECT_EQ(r.status, 0) << r.err;
    r = viaStdin("--quiet --type 1 compare");
    EXPECT_EQ(r.status, 0) << r.err;
    // checksum is given no device type here, and its output is only the checksum line.
    r = viaStdin("checksum");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, ImageChecksums::Of(image).Line() + "\n");
    EXPECT_EQ(StopBoard(), 0);
    // The dump shows that the burn fed from standard input wrote the whole image to slot 1.
    EXPECT_EQ(ReadFile("dump.bin"), image);
}

// Intel HEX of bytes placed from address on (below 0x10000), sixteen to a record.
std::string HexAt(std::uint32_t address, const Bytes& bytes) {
    std::string text;
    char line[64];
    // Records carry sixteen bytes each; the last one holds whatever remains, so 8192 bytes give
    // 512 full records.
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        const std::size_t count = std::min<std::size_t>(16, bytes.size() - at);
        const auto where = static_cast<unsigned>(address + at);
        // Every byte of a record, from the count through the checksum, must add up to zero modulo
        // 256. Example: the byte 0xAB at 0x0010 gives 1 + 0x00 + 0x10 + 0xAB = 0xBC, so the
        // checksum is 0x100 - 0xBC = 0x44 and the record reads :01001000AB44.
        unsigned sum = static_cast<unsigned>(count) + (where >> 8) + (where & 0xFF);
        std::snprintf(line, sizeof line, ":%02X%04X00", static_cast<unsigned>(count), where);
        text += line;
        for (std::size_t i = 0; i < count; ++i) {
            std::snprintf(line, sizeof line, "%02X", bytes[at + i]);
            text += line;
            sum += bytes[at + i];
        }
        // The final & 0xFF turns a zero sum into checksum 00 rather than 0x100.
        std::snprintf(line, sizeof line, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
        text += line;
    }
    // The end-of-file record closes the text.
    return text + ":00000001FF\r\n";
}

// Firmware linked where the chip sits in the address space: records at 0xE000 for an AT28C64. --base
// takes them to the device from address 0; without it nothing is sent. A binary's first bytes are skipped.
TEST_F(CliEndToEnd, BaseTakesTheDataFromThereForRecordsAndBinaries) {
    const Bytes image = Pattern(8192);
    // Records at 0xE000 through 0xFFFF, the top 8 KiB below 0x10000.
    const std::string hex = HexAt(0xE000, image);
    WriteFile("top.hex", Bytes(hex.begin(), hex.end()));
    WriteFile("image.bin", image);
    StartBoard({"--dump", "5=" + Path("dump5.bin"), "--dump", "2=" + Path("dump2.bin")});

    // --base accepts hex here and decimal below; 0xE000 and 57344 are the same value.
    auto r = Cli({"--yes", "--quiet", "--type", "at28c64", "--base", "0xE000", "burn", Path("top.hex")});
    EXPECT_EQ(r.status, 0) << r.err;
    r = Cli({"--quiet", "--type", "at28c64", "--base", "57344", "compare", Path("top.hex")});
    EXPECT_EQ(r.status, 0) << r.err;
    // With the same base, checksum sums the 8192 bytes taken from 0xE000, so it equals the plain
    // image's checksum line.
    r = Cli({"--type", "at28c64", "--base", "0xE000", "checksum", Path("top.hex")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, ImageChecksums::Of(image).Line() + "\n");
    // The last quarter of an 8 KiB binary to a 2 KiB i2716.
    r = Cli({"--yes", "--quiet", "--type", "i2716", "--base", "0x1800", "burn", Path("image.bin")});
    // 0x1800 + 2048 = 0x2000, so the i2716 receives exactly the binary's last 2048 bytes.
    EXPECT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(StopBoard(), 0);
    // Slot 5 received the at28c64 burn and slot 2 received the i2716 burn.
    EXPECT_EQ(ReadFile("dump5.bin"), image);
    EXPECT_EQ(ReadFile("dump2.bin"), Bytes(image.begin() + 0x1800, image.end()));
}

// One row of the failure table. Placeholder words in board and cli become paths inside the test;
// "PORT" at the start of message becomes the board's port.
struct FailureCase {
    std::string name;
    std::vector<std::string> board; // "IMAGE" stands for the pattern image's path
    std::vector<std::string> cli;   // "IMAGE", "OTHER" (the image with 0x0020 changed), "MISSING", "NODIR"
    int status;
    std::string message; // the last line of standard error
    bool nothingSent;    // not even the hello
};

// gtest prints a parameter through PrintTo, so failure output shows only the case name instead of
// every field.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class CliFailure : public CliEndToEnd, public testing::WithParamInterface<FailureCase> {};

TEST_P(CliFailure, ExitsWithItsStatusAndTheWindowsMessage) {
    const FailureCase& c = GetParam();
    Bytes image = Pattern(512);
    WriteFile("image.bin", image);
    // The byte at 0x20 is flipped: the pattern's 0xE3 becomes 0x1C, the Buffer/ROM pair expected
    // in CompareMismatch.
    image[0x20] ^= 0xFF;
    WriteFile("other.bin", image);
    // 65537 bytes, one more than 65536, for the too-big cases.
    WriteFile("big.bin", Bytes(65537, 0xFF));
    // The 8 KiB binary and its copy as records at 0xE000 serve the cases that lie beyond a device
    // or outside a base window.
    WriteFile("8k.bin", Pattern(8192));
    const std::string top = HexAt(0xE000, Pattern(8192));
    WriteFile("top.hex", Bytes(top.begin(), top.end()));
    // A first record with a bad checksum: once taken for binary and burned as its own text.
    WriteFile("damaged.hex", {':',  '0', '1', '0', '0', '0', '0', '0', '0', '1', '1', 'E', 'F',
                              '\n', ':', '0', '0', '0', '0', '0', '0', '0', '1', 'F', 'F', '\n'});
    // args is taken by value, so the table row stays as written. Unknown words, option values
    // included, pass through unchanged; "1=IMAGE" becomes a board option with the image's path.
    const auto substitute = [this](std::vector<std::string> args) {
        for (std::string& arg : args) {
            if (arg == "IMAGE") {
                arg = Path("image.bin");
            } else if (arg == "OTHER") {
                arg = Path("other.bin");
            } else if (arg == "BIG") {
                arg = Path("big.bin");
            } else if (arg == "8K" || arg == "TOP" || arg == "DAMAGED") {
                arg = Path(arg == "8K" ? "8k.bin" : arg == "TOP" ? "top.hex" : "damaged.hex");
            } else if (arg == "MISSING") {
                arg = Path("missing.bin");
            } else if (arg == "NODIR") {
                arg = Path("no-such-folder/out.bin");
            } else if (arg.starts_with("1=IMAGE")) {
                arg = "1=" + Path("image.bin");
            }
        }
        return args;
    };
    StartBoard(substitute(c.board));
    const auto r = Cli(substitute(c.cli));
    EXPECT_EQ(r.status, c.status) << r.err;
    std::string message = c.message;
    // The port path is known only once the board has started, so it is put in here.
    if (message.starts_with("PORT")) {
        message.replace(0, 4, Port());
    }
    // Only the tail is checked, since progress lines or a line naming the reason may come first.
    EXPECT_TRUE(r.err.ends_with(message + "\n")) << r.err;
    StopBoard();
    // Rows without nothingSent leave the requests unchecked, since those failures may come after
    // some traffic.
    if (c.nothingSent) {
        EXPECT_TRUE(Requests().empty());
    }
}

// The statuses in the table are 1 for an operation that ran and failed or was declined, 2 for
// board trouble, 64 for bad usage and 74 for file problems. The lambda names each test after its
// case, and gtest requires those names to be unique.
INSTANTIATE_TEST_SUITE_P(
    Table, CliFailure,
    testing::Values(
        FailureCase{"SilentBoard", {"--silent"}, {"blank"}, 2, "PORT: Board not found!", false},
        FailureCase{"EchoingBoard", {"--echo"}, {"blank"}, 2, "PORT: Incorrect board responce!", false},
        FailureCase{"ReadTimeOut",
                    {"--drop-read-at", "5"},
                    {"--type", "1", "read", "NODIR"},
                    2,
                    "Timeout: Operation terminated!!!",
                    false},
        FailureCase{"BurnFailure",
                    {"--fail-burn-at", "0x10"},
                    {"--yes", "--type", "1", "burn", "IMAGE"},
                    1,
                    "BURN: Burn failed at address = 0010",
                    false},
        FailureCase{
            "BurnAnsweredNo",
            {},
            {"--type", "1", "burn", "IMAGE"},
            1,
            "Sure?: Do you want burn ROM device with current buffer content? [y/N] no (not a terminal; "
            "--yes answers Yes)",
            true},
        FailureCase{"CompareMismatch",
                    {"--image", "1=IMAGE"},
                    {"--type", "1", "compare", "OTHER"},
                    1,
                    "Compare ROM vs Buffer: Compare failed at address 0020: Buffer = 1C ROM = E3",
                    false},
        FailureCase{"NotBlank",
                    {"--image", "1=IMAGE"},
                    {"--type", "1", "blank"},
                    1,
                    "Blank check ROM: Blank check failed at address 0x0000: Blank = 0xFF ROM = 0x03",
                    false},
        FailureCase{"UnsupportedErase",
                    {},
                    {"--type", "i2716", "--yes", "erase"},
                    1,
                    "fenro-cli: Unsupported Device!",
                    false},
        FailureCase{"EraseRefused",
                    {"--erase-fail"},
                    {"--type", "at28c64", "--yes", "erase"},
                    1,
                    "ERASE: ERASE process failed!",
                    false},
        FailureCase{"MissingFile",
                    {},
                    {"--yes", "--type", "1", "burn", "MISSING"},
                    74,
                    "Read File: Can't open source file!",
                    true},
        FailureCase{"TooBigFile",
                    {},
                    {"--type", "1", "compare", "BIG"},
                    74,
                    "Read File: Source file is too big!",
                    true},
        FailureCase{
            "ChecksumOfTooBigFile", {}, {"checksum", "BIG"}, 74, "Read File: Source file is too big!", true},
        FailureCase{"DamagedFirstRecord",
                    {},
                    {"--yes", "--type", "1", "burn", "DAMAGED"},
                    74,
                    "damaged.hex: line 1: bad checksum",
                    true},
        FailureCase{
            "RecordsAboveTheDevice",
            {},
            {"--yes", "--type", "at28c64", "burn", "TOP"},
            74,
            "top.hex holds data at 0xE000\u20130xFFFF, beyond the AT28C64's 8192 bytes (--base 0xE000 "
            "takes it from there).",
            true},
        FailureCase{"BinaryLongerThanTheDevice",
                    {},
                    {"--type", "i2716", "compare", "8K"},
                    74,
                    "8k.bin holds data at 0x0000\u20130x1FFF, beyond the i2716's 2048 bytes.",
                    true},
        FailureCase{
            "BinaryBeyondTheBase",
            {},
            {"--yes", "--type", "i2716", "--base", "0x1000", "burn", "8K"},
            74,
            "8k.bin holds data at 0x1000\u20130x1FFF, outside 0x1000\u20130x17FF, the i2716's 2048 bytes "
            "from --base 0x1000.",
            true},
        FailureCase{
            "RecordsBelowTheBase",
            {},
            {"--yes", "--type", "K556RT5", "--base", "0xFE00", "burn", "TOP"},
            74,
            "top.hex holds data at 0xE000\u20130xFFFF, outside 0xFE00\u20130xFFFF, the K556RT5's 512 bytes "
            "from --base 0xFE00.",
            true},
        FailureCase{"ChecksumOfTypeBeyondTheDevice",
                    {},
                    {"--type", "0", "checksum", "IMAGE"},
                    74,
                    "image.bin holds data at 0x0000\u20130x01FF, beyond the K556RT4's 256 bytes.",
                    true},
        FailureCase{"UnwritableFile",
                    {},
                    {"--type", "1", "read", "NODIR"},
                    74,
                    "File error!: Can't create file to write!",
                    false},
        FailureCase{"BadUsage",
                    {},
                    {"--type", "9", "blank"},
                    64,
                    "Try 'fenro-cli --help' for more information.",
                    true}),
    [](const testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

TEST_F(CliEndToEnd, UnsupportedEraseSendsNothingButTheHello) {
    StartBoard({});
    // Type 0 is the K556RT4, which the table shows has no erase.
    const auto r = Cli({"--type", "0", "--yes", "erase"});
    EXPECT_EQ(r.status, 1) << r.err;
    StopBoard();
    // The board is greeted first, then the erase is refused before any erase request goes out.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"60"}));
}

// The window's pace and the prompt one give the same bytes and the same traffic.
TEST_F(CliEndToEnd, PacedAndPromptReadsAreIdentical) {
    const Bytes image = Pattern(256, 0x0F);
    WriteFile("image.bin", image);
    // The second argument names the request log, so the two runs can be compared afterwards.
    StartBoard({"--image", "0=" + Path("image.bin")}, "prompt.log");
    // No --type is given: the default reads slot 0's 256 bytes, as the 257 requests below show
    // (the hello plus one per byte).
    const auto prompt = Cli({"--quiet", "read", Path("prompt.bin")});
    StopBoard();
    StartBoard({"--image", "0=" + Path("image.bin")}, "paced.log");
    const auto paced = Cli({"--quiet", "--paced", "read", Path("paced.bin")});
    StopBoard();

    EXPECT_EQ(prompt.status, 0) << prompt.err;
    EXPECT_EQ(paced.status, 0) << paced.err;
    EXPECT_EQ(ReadFile("prompt.bin"), image);
    EXPECT_EQ(ReadFile("paced.bin"), image);
    EXPECT_EQ(Requests("prompt.log").size(), 257u);
    // Both paces send the same requests in the same order.
    EXPECT_EQ(Requests("prompt.log"), Requests("paced.log"));
}

// A request sent before the previous answer was taken would take a late or doubled answer as its own,
// and the bytes would shift.
TEST_F(CliEndToEnd, NoRequestGoesOutBeforeThePreviousAnswerWasTaken) {
    const Bytes image = Pattern(256, 0x0F);
    WriteFile("image.bin", image);
    // Each fault gets its own board: one answers 3 ms late, the other sends each answer twice.
    for (const auto& fault : {std::vector<std::string>{"--latency-ms", "3"}, {"--double-answer"}}) {
        std::vector<std::string> args = {"--image", "0=" + Path("image.bin")};
        args.insert(args.end(), fault.begin(), fault.end());
        StartBoard(args);
        // Removing out.bin keeps the second pass from meeting the first pass's file.
        std::filesystem::remove(Path("out.bin"));
        const auto r = Cli({"--quiet", "read", "--yes", Path("out.bin")});
        StopBoard();
        if (fault[0] == "--double-answer") {
            // Two bytes for every request: either may be the answer, so nothing is taken for data.
            EXPECT_EQ(r.status, 2) << r.err;
            EXPECT_NE(r.err.find("Stray bytes from the board at address 0000"), std::string::npos) << r.err;
            // The failed read writes no file at all.
            EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));
            continue;
        }
        EXPECT_EQ(r.status, 0) << fault[0] << ": " << r.err;
        EXPECT_EQ(ReadFile("out.bin"), image) << fault[0];
        EXPECT_EQ(Requests().size(), 257u); // a late answer alone never puts the line out of step
    }
}

// Whatever stray bytes the board sends now and then, the prompt pace ends as the window's pace does on a
// clean line: the same file, messages, exit status and bytes burned.
struct PaceCase {
    const char* name;
    std::vector<std::string> cli; // "FILE" stands for the case's file
    Bytes device;                 // the K556RT4 on the board
    Bytes file;                   // FILE before the run (none when empty)
    // The clean paced run must end with this status and message; the noisy runs are then held to
    // that run's standard error, file and dump.
    int status;
    std::string message; // the last line of standard error
};

void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs one case against a fresh board each time and collects what the run leaves behind.
class PromptEqualsPaced : public CliEndToEnd, public testing::WithParamInterface<PaceCase> {
protected:
    struct Result {
        int status = -1;
        std::string err; // without the note that the rest went one request at a time
        Bytes file;
        Bytes dump;
    };

    // Each run starts from the case's own files: file.bin is removed and rewritten only if the
    // case has one, and device.bin is rewritten. The board is restarted with the stray options, so
    // no run sees another's leftovers.
    Result RunWith(const PaceCase& c, const std::vector<std::string>& strays, bool paced) {
        std::filesystem::remove(Path("file.bin"));
        if (!c.file.empty()) {
            WriteFile("file.bin", c.file);
        }
        WriteFile("device.bin", c.device);
        std::vector<std::string> board = {"--image", "0=" + Path("device.bin"), "--dump",
                                          "0=" + Path("dump.bin")};
        board.insert(board.end(), strays.begin(), strays.end());
        StartBoard(board);
        // Every case uses type 0, the K556RT4 held in the device field.
        std::vector<std::string> cli = {"--quiet", "--type", "0"};
        if (paced) {
            cli.push_back("--paced");
        }
        for (const std::string& arg : c.cli) {
            cli.push_back(arg == "FILE" ? Path("file.bin") : arg);
        }
        const auto r = Cli(cli);
        StopBoard();
        Result result{r.status, r.err, ReadFile("file.bin"), ReadFile("dump.bin")};
        // This note is printed only when the prompt pace falls back to one request at a time. It
        // is cut out so standard error can be compared with the clean run's.
        const std::string note = "fenro-cli: the board keeps sending bytes that answer no request; the rest "
                                 "goes one request at a time, each after a quiet moment on the line\n";
        if (const auto at = result.err.find(note); at != std::string::npos) {
            result.err.erase(at, note.size());
        }
        return result;
    }
};

TEST_P(PromptEqualsPaced, WithStrayBytes) {
    const PaceCase& c = GetParam();
    // The clean line's result, at the window's pace.
    const Result paced = RunWith(c, {}, true);
    EXPECT_EQ(paced.status, c.status) << paced.err;
    EXPECT_TRUE(paced.err.ends_with(c.message + "\n")) << paced.err;
    // A read must return the device's bytes. A burn, whose arguments start with --yes and end with
    // FILE, must leave the file on the device. Compare and blank check need only the status and
    // message.
    if (c.cli[0] == "read") {
        EXPECT_EQ(paced.file, c.device);
    } else if (c.cli.back() == "FILE" && c.cli[0] == "--yes") {
        EXPECT_EQ(paced.dump, c.file); // burned
    }

    // Strays that come now and then, as on a noisy line: a request done again gets a fresh chance.
    const std::vector<std::vector<std::string>> strays = {
        {"--stray-random-ms", "1-8", "--stray-chance", "30", "--seed", "1"},
        {"--stray-ms", "3", "--stray-chance", "30", "--seed", "2"},
        {"--stray-random-ms", "0-100", "--stray-chance", "10", "--sequential", "--seed", "3"},
        {"--stray-at", "0x40", "--stray-ms", "3", "--stray-chance", "50", "--seed", "4"}};
    // Each stray pattern has a fixed seed, and the case is run once per pattern at the prompt
    // pace.
    for (const auto& stray : strays) {
        SCOPED_TRACE(stray[0] + " " + stray[1]);
        const Result prompt = RunWith(c, stray, false);
        // Status is not compared here; standard error, file and dump are held to the clean paced
        // run's.
        EXPECT_EQ(prompt.err, paced.err);
        EXPECT_EQ(prompt.file, paced.file);
        EXPECT_EQ(prompt.dump, paced.dump);
    }
}

// The K556RT4 image shared by the pace cases, masked to the low four bits.
const Bytes kRt4 = Pattern(256, 0x0F);
// bytes is a copy, so kRt4 and the other cases stay unchanged.
Bytes Changed(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

// In Compare the device holds 0x0F at 0x9C, where the file has 0x07 (0x9C * 7 + 3 = 0x447, low
// four bits 7). In BlankCheck a blank K556RT4 reads 0x00, and 0x03 at 0xA7 is the first cell that
// is not blank. In Burn the device starts all 0x00 and kRt4 is burned without a verify.
INSTANTIATE_TEST_SUITE_P(
    Table, PromptEqualsPaced,
    testing::Values(PaceCase{"Read", {"read", "FILE"}, kRt4, {}, 0, "file.bin: File write done!"},
                    PaceCase{"Compare",
                             {"compare", "FILE"},
                             Changed(kRt4, 0x9C, 0x0F),
                             kRt4,
                             1,
                             "Compare ROM vs Buffer: Compare failed at address 009C: Buffer = 07 ROM = 0F"},
                    PaceCase{
                        "BlankCheck",
                        {"blank"},
                        Changed(Bytes(256, 0x00), 0xA7, 0x03),
                        {},
                        1,
                        "Blank check ROM: Blank check failed at address 0x00A7: Blank = 0x00 ROM = 0x03"},
                    PaceCase{"Burn",
                             {"--yes", "--no-verify", "burn", "FILE"},
                             Bytes(256, 0x00),
                             kRt4,
                             0,
                             "BURN: Burn process complete!"}),
    [](const testing::TestParamInfo<PaceCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace fenro::cli::test
