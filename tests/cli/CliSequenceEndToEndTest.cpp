// fenro-cli's compare --all, burn's check and --erase, and read --passes against the virtual board.

#include "BoardSimFixture.h"
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fenro::cli::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

class CliSequences : public BoardSimFixture {
protected:
    // Logged burn requests: four bytes.
    std::size_t Burns() const {
        const auto requests = Requests();
        return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(),
                                                      [](const std::string& r) { return r.size() == 11; }));
    }
};

TEST_F(CliSequences, CompareAllPrintsEveryDifferenceThenTheSummary) {
    Bytes device = Pattern(2048);
    WriteFile("image.bin", device);
    device[0x0001] = 0xFF; // over 0x0A: burnable
    device[0x0400] = 0x00; // under 0x03: needs erase
    device[0x07FF] = 0xFF;
    WriteFile("device.bin", device);
    StartBoard({"--image", "2=" + Path("device.bin")});

    auto r = Cli({"--quiet", "--type", "i2716", "compare", "--all", Path("image.bin")});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "0x0001 buffer 0A device FF burnable\n"
                     "0x0400 buffer 03 device 00 needs erase\n"
                     "0x07FF buffer FC device FF burnable\n");
    EXPECT_EQ(r.err, "3 of 2048 bytes differ: 2 burnable, 1 needs erase\n");

    r = Cli({"--quiet", "--type", "i2716", "compare", "--all", Path("device.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "The device matches the buffer.\n");
}

// Nothing is burned over what the device holds when a byte cannot be: the board logs no burn request.
TEST_F(CliSequences, BurnIsRefusedOverBitsThatCannotComeBack) {
    struct Case {
        const char* type;
        int row;
        std::size_t size;
        std::uint8_t device;
        std::uint8_t image;
        const char* firstLine;
    };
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
        EXPECT_EQ(static_cast<std::size_t>(std::count(r.out.begin(), r.out.end(), '\n')), c.size);
        std::string expected =
            "Sure?: Do you want burn ROM device with current buffer content? [y/N] yes (--yes)\n";
        expected.append(std::to_string(c.size))
            .append(" bytes cannot be burned over what the device holds.\n");
        EXPECT_EQ(r.err, expected);
        StopBoard();
        EXPECT_EQ(Requests().size(), 1 + c.size); // the hello and the check's reads
        EXPECT_EQ(Burns(), 0u);
    }
}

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
    EXPECT_EQ(Burns(), 512u);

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
    EXPECT_EQ(Requests().size(), before + 1 + 512);
    EXPECT_EQ(Burns(), 1024u);
    EXPECT_EQ(ReadFile("dump.bin"), image);
}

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
    ASSERT_TRUE(WaitForRequests(2 + 8192 + 8192));
    auto requests = Requests();
    EXPECT_EQ(requests[0], "60");
    EXPECT_EQ(requests[1], "3A");
    EXPECT_EQ(requests[2], "38 00 00 03");

    r = Cli({"--yes", "--quiet", "--type", "i2764", "--erase", "burn", Path("image.bin")});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "fenro-cli: Unsupported Device!\n");
    EXPECT_EQ(StopBoard(), 0);
    EXPECT_EQ(Requests().size(), 2u + 8192 + 8192); // nothing sent, not even the hello
    EXPECT_EQ(ReadFile("dump.bin"), image);
}

TEST_F(CliSequences, ReadPassesFindsAFlickeringBitAndWritesNoFile) {
    WriteFile("device.bin", Pattern(256, 0x0F));
    StartBoard({"--image", "0=" + Path("device.bin"), "--flaky-at", "0x0042"});

    auto r = Cli({"--quiet", "--type", "K556RT4", "read", "--passes", "3", Path("out.bin")});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "0x0042 reads 01 00 01 changed 01\n"
                     "Reads differ at 1 addresses: check the chip's seating and contacts.\n");
    EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));
    StopBoard();
    EXPECT_EQ(Requests().size(), 1u + 3 * 256);

    // A steady board: the file as a plain read writes it.
    StartBoard({"--image", "0=" + Path("device.bin")});
    r = Cli({"--quiet", "--type", "K556RT4", "read", "--passes", "2", Path("out.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile("out.bin"), Pattern(256, 0x0F));
}

} // namespace
} // namespace fenro::cli::test
