/*
 * Runs CliApp in-process, with string streams for output, errors and input, and checks each
 * command's exit status and its exact output and error text. Port discovery is pointed at a sysfs
 * root that does not exist, so no port on the host is ever found. The tests cover: the message
 * device commands give when there are no ports; port listing, with extra ports and with driver
 * names from a fake sysfs tree; checksums of Intel HEX and binary files; and splitting and merging
 * images by nibbles and by bytes. They also check that an output naming one of the inputs is
 * refused.
 */
#include "CliApp.h"

#include <gtest/gtest.h>

#include "buffer/ImageChecksums.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fenro::cli {
namespace {

// Points sysfs at a path that does not exist, so the results cannot depend on serial devices of
// the machine running the tests.
CliApp::Environment NoPorts() {
    CliApp::Environment env;
    env.sysfsRoot = "/nonexistent-sysfs";
    return env;
}

TEST(CliApp, WithoutAnyPortDeviceCommandsEndWithTheConnectionsMessage) {
    // Each of these commands needs a board, so each one ends with status 2, the no-ports message
    // at the end of the error stream, and nothing on standard output.
    for (const auto& args : {std::vector<std::string>{"blank"}, {"--yes", "erase"}, {"restart"}}) {
        std::ostringstream out, err;
        std::istringstream in;
        const auto parsed = CliOptions::Parse(args);
        ASSERT_TRUE(parsed.options);
        EXPECT_EQ(CliApp(*parsed.options, NoPorts(), out, err, in).Run(), 2) << args[0];
        EXPECT_TRUE(err.str().ends_with("Operation cancelled: No ports find to connect board!\n"))
            << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

TEST(CliApp, PortsListsExtraPortsAfterTheGivenOne) {
    CliApp::Environment env = NoPorts();
    // A colon-separated list; the expected output lists the --port value first, then these paths
    // in the order given.
    env.extraPorts = "/dev/null:/dev/zero";
    std::ostringstream out, err;
    std::istringstream in;
    const auto parsed = CliOptions::Parse({"--port", "/dev/pts/9", "ports"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(CliApp(*parsed.options, env, out, err, in).Run(), 0);
    EXPECT_EQ(out.str(), "/dev/pts/9\n/dev/null\n/dev/zero\n");
    EXPECT_EQ(err.str(), "");
}

TEST(CliApp, ChecksumOfAFileDecodedAndPaddedToTheType) {
    std::string folder = (std::filesystem::temp_directory_path() / "fenro-cli-sum-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string hex = folder + "/image.hex";
    const std::string text = ":020000001122CB\r\n:02000800AABB91\r\n:00000001FF\r\n"; // 10 bytes, 2-7 a gap
    std::ofstream(hex, std::ios::binary) << text;
    std::ofstream(folder + "/bad.hex", std::ios::binary) << ":020000001122CB\n:02000800AABB92\n:00000001FF\n";
    const std::string junk = ":0200000011ZZCB\r\n:00000001FF\r\n"; // once burned as its own text
    std::ofstream(folder + "/junk.bin", std::ios::binary) << junk;

    // The expected line is built by ImageChecksums itself, so each case checks which bytes CliApp
    // hands to it (decoding, gap filling, padding, format) rather than the checksum arithmetic.
    const auto sumLine = [](std::vector<std::uint8_t> bytes, bool lowNibbles = false) {
        return ImageChecksums::Of(bytes, lowNibbles).Line() + "\n";
    };
    // With no type given, addresses 2 to 7, which no record writes, are filled with 0xFF.
    std::vector<std::uint8_t> gapsFF{0x11, 0x22, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xAA, 0xBB};
    std::vector<std::uint8_t> rt5 = gapsFF;
    // The k556rt5 case expects the image padded with 0xFF to 512 bytes; type "0" expects gaps and
    // padding of 0x00 up to 256 bytes, summed with lowNibbles set.
    rt5.resize(512, 0xFF);
    std::vector<std::uint8_t> rt4{0x11, 0x22, 0, 0, 0, 0, 0, 0, 0xAA, 0xBB};
    rt4.resize(256, 0x00);
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"checksum", hex}, 0, sumLine(gapsFF), ""},
        {{"--type", "k556rt5", "checksum", hex}, 0, sumLine(rt5), ""},
        {{"--type", "0", "checksum", hex}, 0, sumLine(rt4, true), ""}, // K556RT4: with its low nibbles
        {{"--format", "bin", "checksum", hex}, 0, sumLine({text.begin(), text.end()}), ""},
        {{"checksum", folder + "/bad.hex"},
         74,
         "",
         "File error!: Can't load file " + folder + "/bad.hex: line 2: bad checksum\n"},
        // A text that only starts like a record is reported with its line: a burn never reaches the board.
        {{"checksum", folder + "/junk.bin"},
         74,
         "",
         "File error!: Can't load file " + folder +
             "/junk.bin: line 1: malformed record (not pairs of hex digits)\n"},
        {{"--yes", "--type", "1", "burn", folder + "/junk.bin"},
         74,
         "",
         "File error!: Can't load file " + folder +
             "/junk.bin: line 1: malformed record (not pairs of hex digits)\n"},
        {{"--format", "bin", "checksum", folder + "/junk.bin"}, 0, sumLine({junk.begin(), junk.end()}), ""},
    };
    // Every case gets a fresh CliApp and fresh streams; the error text is printed if the status
    // differs.
    for (const auto& c : cases) {
        std::ostringstream out, err;
        std::istringstream in;
        const auto parsed = CliOptions::Parse(c.args);
        ASSERT_TRUE(parsed.options);
        EXPECT_EQ(CliApp(*parsed.options, NoPorts(), out, err, in).Run(), c.status) << err.str();
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
    std::filesystem::remove_all(folder);
}

// Two K556RT4s holding one 8-bit image, and two 8-bit chips on a 16-bit bus: the parts are hand-made
// files, the merge gives the image back, a part of another size is refused and nothing is written.
TEST(CliApp, SplitAndMergeFilesOfBothKinds) {
    std::string folder = (std::filesystem::temp_directory_path() / "fenro-cli-split-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto write = [](const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // 4 bytes at 0, as Intel HEX.
    write(folder + "/image.hex", ":0400000012AB5AF0F5\n:00000001FF\n");
    // One byte against the two-byte even.bin, for the size-mismatch merge below.
    write(folder + "/short.bin", std::string("\x01", 1));
    // Returns 64 without running CliApp when the arguments do not parse; the error text is copied
    // out only when asked for.
    const auto run = [](std::vector<std::string> args, std::string* error = nullptr) {
        std::ostringstream out, err;
        std::istringstream in;
        const auto parsed = CliOptions::Parse(args);
        const int status = parsed.options ? CliApp(*parsed.options, NoPorts(), out, err, in).Run() : 64;
        if (error != nullptr) {
            *error = err.str();
        }
        return status;
    };
    const std::string f = folder + "/";
    // Low nibbles go to the first file and high nibbles to the second: 0x12 gives 0x02 and 0x01,
    // and 0xAB gives 0x0B and 0x0A.
    EXPECT_EQ(run({"split", "--nibbles", f + "image.hex", f + "low.bin", f + "high.bin"}), 0);
    EXPECT_EQ(read(f + "low.bin"), std::string("\x02\x0B\x0A\x00", 4));
    EXPECT_EQ(read(f + "high.bin"), std::string("\x01\x0A\x05\x0F", 4));
    // Even addresses go to the first file and odd addresses to the second: 12 5A and AB F0.
    EXPECT_EQ(run({"split", "--bytes", f + "image.hex", f + "even.bin", f + "odd.bin"}), 0);
    EXPECT_EQ(read(f + "even.bin"), std::string("\x12\x5A", 2));
    EXPECT_EQ(read(f + "odd.bin"), std::string("\xAB\xF0", 2));

    // Each byte is rebuilt as the high part times 16 plus the low part, for example 0x01 * 16 +
    // 0x02 = 0x12.
    EXPECT_EQ(run({"merge", "--nibbles", f + "low.bin", f + "high.bin", f + "back.bin"}), 0);
    EXPECT_EQ(read(f + "back.bin"), std::string("\x12\xAB\x5A\xF0", 4));
    // --yes lets this merge replace the back.bin written by the previous merge.
    EXPECT_EQ(run({"--yes", "merge", "--bytes", f + "even.bin", f + "odd.bin", f + "back.bin"}), 0);
    EXPECT_EQ(read(f + "back.bin"), std::string("\x12\xAB\x5A\xF0", 4));
    // Without --yes and without a terminal, an existing file is not replaced.
    EXPECT_EQ(run({"merge", "--bytes", f + "even.bin", f + "odd.bin", f + "back.bin"}), 74);

    std::string error;
    // The sizes are compared before any output exists, so the command fails with status 1 and
    // new.bin is never created.
    EXPECT_EQ(run({"merge", "--bytes", f + "even.bin", f + "short.bin", f + "new.bin"}, &error), 1);
    EXPECT_EQ(error, "Merge images: The files differ in size: " + f + "even.bin has 2 bytes, " + f +
                         "short.bin has 1 bytes.\n");
    EXPECT_FALSE(std::filesystem::exists(f + "new.bin"));
    std::filesystem::remove_all(folder);
}

// An output that is one of the inputs is refused before anything is asked or written, whatever its
// spelling; a nibble merge that drops high bits says how many once the image is written.
TEST(CliApp, SplitAndMergeKeepTheirInputsAndNameDroppedNibbles) {
    std::string folder = (std::filesystem::temp_directory_path() / "fenro-cli-same-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string f = folder + "/";
    // Bytes 1 and 3 (0xFB and 0x30) carry a nonzero high nibble, and that is the count of 2
    // reported by the merge below.
    const std::string low("\x02\xFB\x0A\x30", 4);
    std::ofstream(f + "low.bin", std::ios::binary) << low;
    std::ofstream(f + "high.bin", std::ios::binary) << std::string("\x01\x0A\x05\x0F", 4);
    // A relative link, so link.bin is spelled differently from low.bin but names the same file.
    std::filesystem::create_symlink("low.bin", f + "link.bin");
    const auto run = [](std::vector<std::string> args, std::string& error) {
        std::ostringstream out, err;
        std::istringstream in;
        const auto parsed = CliOptions::Parse(args);
        const int status = parsed.options ? CliApp(*parsed.options, NoPorts(), out, err, in).Run() : 64;
        error = err.str();
        return status;
    };
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string refusal = "File error!: Can't create file to write!\n";
    std::string error;
    // Refused even with --yes, because ./low.bin is the source itself; the first output, even.bin,
    // is not created either, so the check comes before any writing.
    EXPECT_EQ(run({"--yes", "split", "--bytes", f + "low.bin", f + "even.bin", f + "./low.bin"}, error), 74);
    EXPECT_EQ(error, "fenro-cli: Can't create " + f + "./low.bin: it is the source file itself\n" + refusal);
    EXPECT_EQ(run({"--yes", "merge", "--nibbles", f + "high.bin", f + "low.bin", f + "link.bin"}, error), 74);
    EXPECT_EQ(error, "fenro-cli: Can't create " + f + "link.bin: it is one of the source files\n" + refusal);
    EXPECT_EQ(read(f + "low.bin"), low);
    EXPECT_FALSE(std::filesystem::exists(f + "even.bin"));

    // No --yes is needed because image.bin does not exist yet. Byte 1 is 0x0A * 16 + 0xB (from
    // 0xFB) = 0xAB, and byte 3 is 0x0F * 16 + 0x0 (from 0x30) = 0xF0.
    EXPECT_EQ(run({"merge", "--nibbles", f + "low.bin", f + "high.bin", f + "image.bin"}, error), 0);
    EXPECT_EQ(read(f + "image.bin"), std::string("\x12\xAB\x5A\xF0", 4));
    EXPECT_EQ(error,
              "image.bin: File write done!\nMerge images: dropped the high nibbles of 2 bytes; a nibble "
              "merge takes only the low four bits of each part's bytes\n");
    std::filesystem::remove_all(folder);
}

// Each port with what sysfs knows of it, so the user can tell adapters apart.
TEST(CliApp, PortsTellsTheDriverOfEachPort) {
    // A fake sysfs tree where tty/ttyS4/device/driver links to drivers/serial8250; sysfsRoot is
    // set to the tty folder.
    char pattern[] = "/tmp/fenro-cli-sysfs-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "drivers" / "serial8250");
    std::filesystem::create_directories(root / "tty" / "ttyS4" / "device");
    std::filesystem::create_directory_symlink(root / "drivers" / "serial8250",
                                              root / "tty" / "ttyS4" / "device" / "driver");
    CliApp::Environment env = NoPorts();
    env.sysfsRoot = (root / "tty").string();
    std::ostringstream out, err;
    std::istringstream in;
    const auto parsed = CliOptions::Parse({"ports"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(CliApp(*parsed.options, env, out, err, in).Run(), 0);
    // The port name and the name of its driver's folder, separated by two spaces.
    EXPECT_EQ(out.str(), "ttyS4  serial8250\n");
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace fenro::cli
