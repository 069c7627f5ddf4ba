// Commands made of several engine operations (list differences, auto program, the checked burn, verified
// read) against the fake board, ticked as the window's timer ticks them.
#include "ProgrammerRig.h"

#include "buffer/Crc32.h"
#include "programmer/AutoProgram.h"
#include "programmer/CheckedBurn.h"
#include "programmer/DifferenceScan.h"
#include "programmer/VerifiedRead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace fenro::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Adds the four multi-step commands to the rig, each built over the same window fake, engine and
// image buffer, so a test can start one and then inspect both the board's recorded requests and
// the window's boxes and tables.
struct SequenceRig : ProgrammerRig {
    DifferenceScan scan{ui, engine, buffer};
    AutoProgram autoProgram{ui, engine, commands, buffer};
    CheckedBurn checkedBurn{ui, engine, commands, buffer};
    VerifiedRead verifiedRead{ui, engine, buffer};

    // Ticks until the command has ended; false when it still runs after limit ticks.
    bool Run(const DeviceSequence& sequence, int limit = 1'000'000) {
        // Stops as soon as the command no longer runs, so an early ending costs no extra ticks;
        // the limit only bounds a command that never ends.
        for (int ticks = 0; ticks < limit && sequence.Running(); ++ticks) {
            engine.Tick();
        }
        return !sequence.Running();
    }
    std::size_t Count(std::size_t requestSize) const {
        // Counts recorded board requests by length alone; these tests treat length 3 as a read, 4
        // as a burn and 1 as an erase, so a count of 8192 for length 4 means one burn per byte of
        // an 8192-byte type.
        return static_cast<std::size_t>(
            std::count_if(board.writes.begin(), board.writes.end(),
                          [&](const Bytes& w) { return w.size() == requestSize; }));
    }
    void SetImage(std::size_t size, const std::function<std::uint8_t(std::size_t)>& byte) {
        for (std::size_t a = 0; a < size; ++a) {
            // The index is narrowed to 16 bits, so a size above 65536 would wrap onto earlier
            // addresses; every size used here is 8192 or less.
            buffer[static_cast<std::uint16_t>(a)] = byte(a);
        }
    }
};

// Every box as "caption|text".
std::vector<std::string> Boxes(const FakeWindow& ui) {
    std::vector<std::string> boxes;
    for (const FakeWindow::Message& m : ui.messages) {
        // Keeps the boxes in the order they were shown, so comparing against an expected list also
        // checks the order of the steps.
        boxes.push_back(m.caption + "|" + m.text);
    }
    return boxes;
}

std::uint32_t LowNibbleCrc(std::span<const std::uint8_t> bytes) {
    // Masks a copy, not the caller's bytes, to the low four bits before the CRC; a byte 0xA7
    // contributes 0x07.
    Bytes nibbles(bytes.begin(), bytes.end());
    for (std::uint8_t& b : nibbles) {
        b &= 0x0F;
    }
    return Crc32::Of(nibbles);
}

// "<lead> CRC-32 XXXXXXXX." of the buffer's first size bytes.
std::string WithCrc(const char* lead, const ImageBuffer& buffer, std::size_t size) {
    // The CRC goes in as eight upper-case hex digits; snprintf cuts the text at 95 characters
    // instead of writing past the array.
    char text[96];
    std::snprintf(text, sizeof text, "%s CRC-32 %08X.", lead,
                  static_cast<unsigned>(Crc32::Of(buffer.Bytes().first(size))));
    return text;
}

// Starts from an image whose byte is three times its address modulo 256 and a device that copies
// it, so only the three planted bytes differ; at 0x1FFF the image holds 8191*3 = 24573 mod 256 =
// 0xFD, the buffer value in the expected needs-erase line.
TEST(ListDifferences, ListsEveryPlantedDifferenceAndLeavesBufferAndViewAlone) {
    auto rig = std::make_unique<SequenceRig>();
    rig->ui.romTypeIndex = 3; // i2764
    rig->SetImage(8192, [](std::size_t a) { return static_cast<std::uint8_t>(a * 3); });
    std::copy_n(rig->buffer.Bytes().begin(), 8192, rig->board.device.begin());
    rig->board.device[0x0000] = 0xFF;  // burnable over 0x00
    // At 0x1000 the image byte is 0x1000*3 mod 256 = 0x00, so the device now holds 0x01; clearing
    // that one bit is burnable on an i2764.
    rig->board.device[0x1000] ^= 0x01; // one bit either way
    rig->board.device[0x1FFF] = 0x00;  // needs erase
    // A snapshot of the buffer, compared afterwards to show that listing differences only reads.
    const Bytes before(rig->buffer.Bytes().begin(), rig->buffer.Bytes().end());
    rig->Connect();

    rig->scan.Start(true);
    ASSERT_TRUE(rig->Run(rig->scan));
    EXPECT_EQ(rig->scan.LastOutcome(), Outcome::Mismatch);
    ASSERT_EQ(rig->ui.differenceTables.size(), 1u);
    const DifferenceTable& table = rig->ui.differenceTables[0];
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].address, 0x0000);
    EXPECT_EQ(table.rows[1].address, 0x1000);
    EXPECT_EQ(table.rows[2].line, "0x1FFF buffer FD device 00 needs erase");
    // One read per address of the 8192-byte type and no other request length is counted here.
    EXPECT_EQ(rig->Count(3), 8192u);
    EXPECT_EQ(Bytes(rig->buffer.Bytes().begin(), rig->buffer.Bytes().end()), before);
    // No cleared or shown view and no box: the result reaches the window only as the difference
    // table.
    EXPECT_EQ(rig->ui.clearCount, 0);
    EXPECT_EQ(rig->ui.showCount, 0);
    EXPECT_TRUE(rig->ui.messages.empty());

    // A device that matches: the dialog says so.
    std::copy_n(rig->buffer.Bytes().begin(), 8192, rig->board.device.begin());
    // Runs again on the same rig once the device has been made to match the buffer.
    rig->scan.Start(true);
    ASSERT_TRUE(rig->Run(rig->scan));
    EXPECT_EQ(rig->scan.LastOutcome(), Outcome::Success);
    EXPECT_EQ(rig->ui.differenceTables.back().summary, "The device matches the buffer.");
}

TEST(AutoProgram, AT28C64ErasesBurnsAndVerifiesWithOneBoxAtTheEnd) {
    auto rig = std::make_unique<SequenceRig>();
    rig->ui.romTypeIndex = 5;
    // Each image byte is the address's low byte xor its high byte, so 0x0102 gives 0x03 and the
    // pattern does not repeat every 256 bytes.
    rig->SetImage(8192, [](std::size_t a) { return static_cast<std::uint8_t>(a ^ (a >> 8)); });
    rig->Connect();

    rig->autoProgram.Start(5, AutoProgram::Defaults(5));
    ASSERT_TRUE(rig->Run(rig->autoProgram));
    EXPECT_EQ(rig->autoProgram.LastOutcome(), Outcome::Success);
    ASSERT_GE(rig->board.writes.size(), 1u);
    // The first recorded request is a single byte, the length the other cases count as an erase.
    EXPECT_EQ(rig->board.writes[0], (Bytes{0x3A}));
    EXPECT_EQ(rig->Count(4), 8192u);
    EXPECT_EQ(rig->Count(3), 8192u); // the verify; no check for an erasable chip
    ASSERT_EQ(rig->ui.messages.size(), 1u);
    EXPECT_EQ(rig->ui.messages[0].text, WithCrc("Programmed and verified: 8192 bytes,", rig->buffer, 8192));
    EXPECT_EQ(rig->ui.messages[0].caption, "Auto program");
    // The box carries the information icon with an OK button.
    EXPECT_EQ(rig->ui.messages[0].type, MB_OK | MB_ICONINFORMATION);
    EXPECT_FALSE(rig->engine.IsRunning());
    // The progress bar is back at zero once the command has ended.
    EXPECT_EQ(rig->ui.progressPos, 0);
}

TEST(AutoProgram, CheckDecidesWhetherAnythingIsBurned) {
    struct Case {
        const char* name;
        int row;
        std::uint8_t deviceByte; // at every address
        std::uint8_t imageByte;
        Outcome outcome;
        std::size_t burns;
        const char* message; // the one box, or nothing when the Differences dialog shows
    };
    // The same byte at every address makes a conflict anywhere a conflict everywhere: 0x0F to 0xF0
    // needs bits set on an EPROM, 0xF7 to 0x30 only clears bits, and a K556RT4 going 0x01 to 0x0B
    // only adds fuses while 0x0A to 0x05 would remove them.
    const std::vector<Case> cases{
        {"EPROM programmed over", 3, 0x0F, 0xF0, Outcome::Mismatch, 0, nullptr},
        {"EPROM only clears bits", 3, 0xF7, 0x30, Outcome::Success, 8192, "Programmed and verified"},
        {"EPROM already holds it", 2, 0x3C, 0x3C, Outcome::Success, 0, "The device already holds the image."},
        {"K556RT4 blown fuse", 0, 0x0A, 0x05, Outcome::Mismatch, 0, nullptr},
        {"K556RT4 only adds fuses", 0, 0x01, 0x0B, Outcome::Success, 256, "Programmed and verified"},
        {"K556RT5 blown fuse", 1, 0x00, 0x01, Outcome::Mismatch, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = std::make_unique<SequenceRig>();
        const auto size = static_cast<std::size_t>(RomTypeTable::Row(c.row).size);
        // Only the type's own size is filled, so the check and any burn see the chosen byte at
        // every address they touch.
        std::fill_n(rig->board.device.begin(), size, c.deviceByte);
        rig->SetImage(size, [&](std::size_t) { return c.imageByte; });
        rig->ui.romTypeIndex = c.row;
        rig->Connect();
        rig->autoProgram.Start(c.row, AutoProgram::Defaults(c.row));
        ASSERT_TRUE(rig->Run(rig->autoProgram));
        EXPECT_EQ(rig->autoProgram.LastOutcome(), c.outcome);
        EXPECT_EQ(rig->Count(4), c.burns);
        EXPECT_EQ(rig->Count(1), 0u); // no erase for these types
        if (c.message != nullptr) {
            ASSERT_EQ(rig->ui.messages.size(), 1u);
            // rfind from position 0 only matches at the start, so this checks that the box begins
            // with the expected words, whatever CRC follows.
            EXPECT_EQ(rig->ui.messages[0].text.rfind(c.message, 0), 0u) << rig->ui.messages[0].text;
            EXPECT_TRUE(rig->ui.differenceTables.empty());
        } else {
            EXPECT_TRUE(rig->ui.messages.empty());
            ASSERT_EQ(rig->ui.differenceTables.size(), 1u);
            EXPECT_EQ(rig->ui.differenceTables[0].summary,
                      std::to_string(size) + " bytes cannot be burned over what the device holds.");
            // Every address of the type is listed, as every one holds the same refused byte.
            EXPECT_EQ(rig->ui.differenceTables[0].rows.size(), size);
        }
    }
}

TEST(AutoProgram, FirstFailingStepShowsItsOwnMessageAndEndsThere) {
    // A refused burn: the burn's own box, nothing read back.
    auto rig = std::make_unique<SequenceRig>();
    rig->ui.romTypeIndex = 4;
    // The fake board refuses the burn at 0x0010; the expected box gives that address as four hex
    // digits without a prefix.
    rig->board.refuseBurnAt = 0x0010;
    rig->Connect();
    // With only the last step set, as in the CheckedBurn cases named without the check, the
    // command burns and would then verify.
    rig->autoProgram.Start(4, {false, false, true});
    ASSERT_TRUE(rig->Run(rig->autoProgram));
    EXPECT_EQ(rig->autoProgram.LastOutcome(), Outcome::Mismatch);
    ASSERT_EQ(rig->ui.messages.size(), 1u);
    EXPECT_EQ(rig->ui.messages[0].text, "Burn failed at address = 0010");
    // No read went out, because the command ended at the refused burn.
    EXPECT_EQ(rig->Count(3), 0u);

    // A failed erase: its box, nothing burned.
    rig = std::make_unique<SequenceRig>();
    // Sets the fake board's erase answer so that the erase reports failure, as the expected box
    // shows.
    rig->board.eraseAnswer = 0x45;
    rig->Connect();
    rig->autoProgram.Start(5, AutoProgram::Defaults(5));
    // Checked without a single tick: the failed erase ends the command inside Start.
    EXPECT_FALSE(rig->autoProgram.Running());
    EXPECT_EQ(rig->autoProgram.LastOutcome(), Outcome::Mismatch);
    ASSERT_EQ(rig->ui.messages.size(), 1u);
    EXPECT_EQ(rig->ui.messages[0].text, "ERASE process failed!");
    EXPECT_EQ(rig->Count(4), 0u);

    // A cell that acknowledges but keeps its byte: the verify's Differences dialog.
    rig = std::make_unique<SequenceRig>();
    // Answers the burn of address 0x1234, whose low byte travels before its high byte, with a bare
    // acknowledgement and never passes it to the board, so the device keeps its old byte; every
    // other request gets the board's normal answer.
    rig->board.script = [board = &rig->board](const FakeBoard::Bytes& request) {
        if (request.size() == 4 && request[1] == 0x34 && request[2] == 0x12) {
            return Bytes{FakeBoard::kAck};
        }
        return board->Answer(request);
    };
    // The only byte of the image that the device will not hold after the burn.
    rig->buffer[0x1234] = 0x77;
    rig->Connect();
    rig->autoProgram.Start(5, {false, false, true});
    ASSERT_TRUE(rig->Run(rig->autoProgram));
    EXPECT_EQ(rig->autoProgram.LastOutcome(), Outcome::Mismatch);
    EXPECT_TRUE(rig->ui.messages.empty());
    ASSERT_EQ(rig->ui.differenceTables.size(), 1u);
    // The stuck byte is listed as burnable because an AT28C64 takes any byte over any byte; the
    // verify reports through the dialog instead of a box.
    EXPECT_EQ(rig->ui.differenceTables[0].summary, "1 of 8192 bytes differ: 1 burnable");
    EXPECT_EQ(rig->ui.differenceTables[0].rows[0].line, "0x1234 buffer 77 device 00 burnable");
}

TEST(AutoProgram, WithoutVerifyAndAnotherStartEndingIt) {
    auto rig = std::make_unique<SequenceRig>();
    rig->ui.romTypeIndex = 4;
    rig->Connect();
    // All steps off, so the command burns only and its box carries the CRC of the 2048-byte
    // AT28C16 image.
    rig->autoProgram.Start(4, {false, false, false});
    ASSERT_TRUE(rig->Run(rig->autoProgram));
    ASSERT_EQ(rig->ui.messages.size(), 1u);
    EXPECT_EQ(rig->ui.messages[0].text, WithCrc("Programmed: 2048 bytes,", rig->buffer, 2048));

    // A read started while the burn runs replaces it; the read's ending does not go on with the command.
    rig->ui.messages.clear();
    rig->autoProgram.Start(4, {false, false, true});
    for (int i = 0; i < 10; ++i) {
        rig->engine.Tick();
    }
    // Starting a read on the engine replaces the running burn, and the command records Cancelled
    // at once.
    rig->engine.StartRead();
    EXPECT_FALSE(rig->autoProgram.Running());
    EXPECT_EQ(rig->autoProgram.LastOutcome(), Outcome::Cancelled);
    // Cleared so the counts below cover only what the replacing read sends.
    rig->board.writes.clear();
    ASSERT_GT(rig->RunToIdle(), 0);
    EXPECT_EQ(rig->Count(4), 0u);
    EXPECT_EQ(rig->Count(3), 2048u);
    // The read shows the view once, and no box follows from the cancelled command.
    EXPECT_EQ(rig->ui.showCount, 1); // the read's own ending
    EXPECT_TRUE(rig->ui.messages.empty());
}

TEST(AutoProgram, StopLetsNoFurtherStepStart) {
    auto rig = std::make_unique<SequenceRig>();
    rig->ui.romTypeIndex = 4;
    rig->Connect();
    rig->autoProgram.Start(4, {false, false, true});
    for (int i = 0; i < 10; ++i) {
        rig->engine.Tick();
    }
    // Stop marks the command as over but leaves the engine's burn to run to its end.
    rig->autoProgram.Stop(); // the engine's own stop is the window's business; here the burn runs out
    EXPECT_FALSE(rig->autoProgram.Running());
    EXPECT_EQ(rig->autoProgram.LastOutcome(), Outcome::Cancelled);
    // A positive tick count shows the engine still had the burn to finish.
    ASSERT_GT(rig->RunToIdle(), 0);
    // The verify step never started after the stop.
    EXPECT_EQ(rig->Count(3), 0u); // no verify
    EXPECT_TRUE(rig->ui.messages.empty());
}

// Each constant is "caption|text" as Boxes builds it, compared exactly, spelling included.
constexpr const char* kBurnQuestion = "Sure?|Do you want burn ROM device with current buffer content?";
constexpr const char* kBurnDone = "BURN|Burn process complete!";
constexpr const char* kVerified =
    "Compapre ROM vs Buffer|Compare process complete! \n ROM content match Buffer.";

// Burn from Buffer with its steps: the burn's own question first, nothing burned where the check finds a
// byte the chip cannot take or the image already there, then the burn's box and the read-back compare's.
TEST(CheckedBurn, TheCheckDecidesAndEachStepShowsItsOwnBox) {
    struct Case {
        const char* name;
        int row;
        std::uint8_t deviceByte; // at every address
        std::uint8_t imageByte;
        CheckedBurn::Steps steps;
        Outcome outcome;
        std::size_t reads, burns;
        std::vector<std::string> boxes; // after the question
        std::string refusal;            // the Differences dialog's summary, when it shows
    };
    // Read counts include the check: the EPROM that only clears bits reads 8192 bytes to check and
    // 8192 to verify, while the case without the check burns 0x1F over 0x0F unchallenged and reads
    // only for the verify.
    const std::vector<Case> cases{
        {"EPROM programmed over",
         3,
         0x0F,
         0x1F,
         {false, true, true},
         Outcome::Mismatch,
         8192,
         0,
         {},
         "8192 bytes cannot be burned over what the device holds."},
        {"K556RT4 blown fuse",
         0,
         0x0A,
         0x05,
         {false, true, true},
         Outcome::Mismatch,
         256,
         0,
         {},
         "256 bytes cannot be burned over what the device holds."},
        {"EPROM already holds it",
         2,
         0x3C,
         0x3C,
         {false, true, true},
         Outcome::Success,
         2048,
         0,
         {"BURN|The device already holds the image."},
         ""},
        {"EPROM only clears bits",
         3,
         0xF7,
         0x30,
         {false, true, true},
         Outcome::Success,
         2 * 8192,
         8192,
         {kBurnDone, kVerified},
         ""},
        {"without the check",
         2,
         0x0F,
         0x1F,
         {false, false, true},
         Outcome::Success,
         2048,
         2048,
         {kBurnDone, kVerified},
         ""},
        {"without the verify",
         1,
         0xFF,
         0x5A,
         {false, true, false},
         Outcome::Success,
         512,
         512,
         {kBurnDone},
         ""},
        {"AT28C16: no check",
         4,
         0x00,
         0xFF,
         {false, true, true},
         Outcome::Success,
         2048,
         2048,
         {kBurnDone, kVerified},
         ""},
        {"AT28C64 erased first",
         5,
         0x00,
         0x77,
         {true, true, true},
         Outcome::Success,
         8192,
         8192,
         {"ERASE|ERASE process completed!", kBurnDone, kVerified},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = std::make_unique<SequenceRig>();
        const auto size = static_cast<std::size_t>(RomTypeTable::Row(c.row).size);
        std::fill_n(rig->board.device.begin(), size, c.deviceByte);
        rig->SetImage(size, [&](std::size_t) { return c.imageByte; });
        rig->ui.romTypeIndex = c.row;
        // One queued Yes answers the burn question; every case expects that question as its first
        // box.
        rig->ui.messageAnswers = {IDYES};
        rig->Connect();
        // Each case is a combination of type and steps that the command accepts.
        ASSERT_TRUE(CheckedBurn::Needed(c.row, c.steps));
        // The last argument lets the command show its own dialogs; the case further down that
        // passes false gets no dialog.
        rig->checkedBurn.Start(c.row, c.steps, true);
        ASSERT_TRUE(rig->Run(rig->checkedBurn));
        EXPECT_EQ(rig->checkedBurn.LastOutcome(), c.outcome);
        EXPECT_EQ(rig->Count(3), c.reads);
        EXPECT_EQ(rig->Count(4), c.burns);
        std::vector<std::string> boxes{kBurnQuestion};
        boxes.insert(boxes.end(), c.boxes.begin(), c.boxes.end());
        EXPECT_EQ(Boxes(rig->ui), boxes);
        if (c.refusal.empty()) {
            EXPECT_TRUE(rig->ui.differenceTables.empty());
        } else {
            ASSERT_EQ(rig->ui.differenceTables.size(), 1u);
            EXPECT_EQ(rig->ui.differenceTables[0].summary, c.refusal);
            EXPECT_EQ(rig->ui.differenceTables[0].rows.size(), size);
        }
        // In every case the engine is idle once the command has ended.
        EXPECT_FALSE(rig->engine.IsRunning());
    }
}

TEST(CheckedBurn, EndsBeforeSendingAnythingOnANoOrAnEraseTheTypeLacks) {
    auto rig = std::make_unique<SequenceRig>();
    rig->Connect();
    rig->checkedBurn.Start(3, {false, true, true}, true); // no answer: No
    EXPECT_EQ(rig->checkedBurn.LastOutcome(), Outcome::Cancelled);
    EXPECT_EQ(Boxes(rig->ui), std::vector<std::string>{kBurnQuestion});

    rig->ui.messages.clear();
    rig->ui.messageAnswers = {IDYES};
    // Asking for an erase on a type that has none ends with Unsupported before the question is
    // put.
    rig->checkedBurn.Start(3, {true, true, true}, true); // fenro-cli --erase of an i2764
    EXPECT_EQ(rig->checkedBurn.LastOutcome(), Outcome::Unsupported);
    EXPECT_EQ(Boxes(rig->ui), std::vector<std::string>{"Fenro|Unsupported Device!"}) << "not even asked";
    // No request reached the board from either start.
    EXPECT_TRUE(rig->board.writes.empty());
    EXPECT_FALSE(rig->checkedBurn.Running());
}

// A cell that acknowledges but keeps its old byte: only the verify finds it, with the compare's text. And
// without show (fenro-cli), a refusal leaves its list to the caller.
TEST(CheckedBurn, VerifyFindsWhatTheBoardAcknowledgedButDidNotKeepAndTheCallerMayReport) {
    auto rig = std::make_unique<SequenceRig>();
    rig->board.script = [board = &rig->board](const FakeBoard::Bytes& request) {
        if (request.size() == 4 && request[1] == 0x34 && request[2] == 0x12) {
            return Bytes{FakeBoard::kAck};
        }
        return board->Answer(request);
    };
    rig->ui.romTypeIndex = 5;
    rig->buffer[0x1234] = 0x77;
    rig->ui.messageAnswers = {IDYES};
    rig->Connect();
    rig->checkedBurn.Start(5, {false, true, true}, true);
    ASSERT_TRUE(rig->Run(rig->checkedBurn));
    EXPECT_EQ(rig->checkedBurn.LastOutcome(), Outcome::Mismatch);
    EXPECT_EQ(Boxes(rig->ui),
              (std::vector<std::string>{kBurnQuestion, kBurnDone,
                                        "Compare ROM vs Buffer|Compare failed at address 1234: "
                                        "Buffer = 77 ROM = 00"}));
    // Reports once that a burn went out, even though the verify failed, and reads false after
    // that.
    EXPECT_TRUE(rig->checkedBurn.TakeBurned());
    EXPECT_FALSE(rig->checkedBurn.TakeBurned()) << "told once";

    rig = std::make_unique<SequenceRig>();
    // A K556RT5 of 512 bytes and an image of 0xFF everywhere.
    rig->board.device[0x0100] = 0x00;
    rig->buffer.Fill(0xFF);
    rig->ui.messageAnswers = {IDYES};
    rig->Connect();
    // Without dialogs the refusal stays in the command for the caller to read through Differences.
    rig->checkedBurn.Start(1, {false, true, true}, false);
    ASSERT_TRUE(rig->Run(rig->checkedBurn));
    EXPECT_EQ(rig->checkedBurn.LastOutcome(), Outcome::Mismatch);
    EXPECT_TRUE(rig->ui.differenceTables.empty());
    // The list covers all 512 addresses of the type, not only the planted one.
    ASSERT_EQ(rig->checkedBurn.Differences().Items().size(), 512u);
    EXPECT_EQ(rig->checkedBurn.Differences().RefusalSummary(),
              "512 bytes cannot be burned over what the device holds.");
    // Nothing was burned, because the check refused before any burn.
    EXPECT_FALSE(rig->checkedBurn.TakeBurned());
}

// A K556RT4 keeps the low nibble of each byte: its results give the CRC-32 of those, and auto program
// says how many bytes had high bits it did not keep.
TEST(K556RT4Results, GiveTheLowNibbleCrcAndTheHighBitsLeftOut) {
    struct Case {
        const char* name;
        std::uint8_t highBits; // or'ed into every 16th image byte
        const char* note;
    };
    for (const Case& c :
         {Case{"an 8-bit image", 0xA0,
               " The image has bits above the low four at 16 addresses; a K556RT4 keeps only the "
               "low four."},
          Case{"a 4-bit image", 0x00, ""}}) {
        SCOPED_TRACE(c.name);
        auto rig = std::make_unique<SequenceRig>();
        rig->ui.romTypeIndex = 0;
        rig->SetImage(256, [&](std::size_t a) {
            // The low nibble a*7 mod 16 runs through all sixteen values, and every sixteenth
            // address gets the high bits: 256/16 = 16 addresses, so a=16 gives 112 mod 16 = 0,
            // or'ed to 0xA0.
            return static_cast<std::uint8_t>((a * 7 % 16) | (a % 16 == 0 ? c.highBits : 0));
        });
        std::optional<DeviceSequence::Ending> ending;
        // Captures the command's ending so its text and CRC can be compared with the box.
        rig->autoProgram.SetEndingObserver([&](const DeviceSequence::Ending& e) { ending = e; });
        rig->Connect();
        rig->autoProgram.Start(0, AutoProgram::Defaults(0));
        ASSERT_TRUE(rig->Run(rig->autoProgram));
        const std::uint32_t crc = LowNibbleCrc(rig->buffer.Bytes().first(256));
        char expected[256];
        std::snprintf(expected, sizeof expected,
                      "Programmed and verified: 256 bytes, low-nibble CRC-32 %08X.%s",
                      static_cast<unsigned>(crc), c.note);
        ASSERT_EQ(rig->ui.messages.size(), 1u);
        EXPECT_EQ(rig->ui.messages[0].text, expected);
        ASSERT_TRUE(ending);
        EXPECT_EQ(ending->text, expected);
        // The ending's CRC equals the low-nibble CRC of the image, not the CRC of the full bytes.
        EXPECT_EQ(ending->crc32, crc);
    }

    // A read keeps the chip's floating high bits; the reads agree on what the chip holds.
    auto rig = std::make_unique<SequenceRig>();
    rig->ui.romTypeIndex = 0;
    for (std::size_t a = 0; a < 256; ++a) {
        // Each device byte equals its address, so its high bits vary.
        rig->board.device[a] = static_cast<std::uint8_t>(a);
    }
    rig->Connect();
    rig->verifiedRead.Start(2, true);
    ASSERT_TRUE(rig->Run(rig->verifiedRead));
    char expected[96];
    std::snprintf(expected, sizeof expected, "Both reads agree: 256 bytes, low-nibble CRC-32 %08X.",
                  static_cast<unsigned>(LowNibbleCrc(std::span(rig->board.device).first(256))));
    ASSERT_EQ(rig->ui.messages.size(), 1u);
    EXPECT_EQ(rig->ui.messages[0].text, expected);
}

TEST(VerifiedRead, AgreeingReadsEndAsARead) {
    auto rig = std::make_unique<SequenceRig>();
    rig->ui.romTypeIndex = 1;
    for (std::size_t a = 0; a < 512; ++a) {
        rig->board.device[a] = static_cast<std::uint8_t>(a * 5 + 1);
    }
    // Pre-filled with 0x33 so any byte the read did not write is caught; past the device's 512
    // bytes the buffer must read 0xFF instead.
    rig->buffer.Fill(0x33);
    rig->Connect();
    rig->verifiedRead.Start(2, true);
    ASSERT_TRUE(rig->Run(rig->verifiedRead));
    EXPECT_EQ(rig->verifiedRead.LastOutcome(), Outcome::Success);
    // Two reads of all 512 addresses.
    EXPECT_EQ(rig->Count(3), 1024u);
    EXPECT_TRUE(std::equal(rig->buffer.Bytes().begin(), rig->buffer.Bytes().begin() + 512,
                           rig->board.device.begin()));
    EXPECT_EQ(rig->buffer[512], 0xFF); // blank beyond the device, as after a read
    EXPECT_EQ(rig->ui.view.size(), 512u);
    ASSERT_EQ(rig->ui.messages.size(), 1u);
    EXPECT_EQ(rig->ui.messages[0].text, WithCrc("Both reads agree: 512 bytes,", rig->buffer, 512));
    EXPECT_EQ(rig->ui.messages[0].caption, "Verified read");
    // The context now records the row of the type that was read.
    EXPECT_EQ(rig->context.row, 1);
}

TEST(VerifiedRead, FlickeringBitIsListedAndTheFirstReadShown) {
    auto rig = std::make_unique<SequenceRig>();
    rig->ui.romTypeIndex = 2;
    int reads = 0;
    // Flips bit 0x04 on every second read of 0x0321; the counter advances only for that address
    // because && stops early. With three reads: 0 unchanged, 1 flipped to 0x5A^0x04 = 0x5E, 2
    // unchanged, giving "5A 5E 5A".
    rig->board.script = [&](const FakeBoard::Bytes& request) {
        Bytes answer = rig->board.Answer(request);
        if (request.size() == 3 && request[1] == 0x21 && request[2] == 0x03 && reads++ % 2 == 1) {
            answer[0] ^= 0x04;
        }
        return answer;
    };
    std::fill_n(rig->board.device.begin(), 2048, 0x5A);
    rig->Connect();
    rig->verifiedRead.Start(3, true);
    ASSERT_TRUE(rig->Run(rig->verifiedRead));
    EXPECT_EQ(rig->verifiedRead.LastOutcome(), Outcome::Mismatch);
    ASSERT_EQ(rig->verifiedRead.Unstable().Items().size(), 1u);
    EXPECT_EQ(UnstableReads::Line(rig->verifiedRead.Unstable().Items()[0]),
              "0x0321 reads 5A 5E 5A changed 04");
    ASSERT_EQ(rig->ui.differenceTables.size(), 1u);
    EXPECT_EQ(rig->ui.differenceTables[0].summary,
              "Reads differ at 1 addresses: check the chip's seating and contacts.");
    EXPECT_TRUE(rig->ui.messages.empty());
    // The buffer holds the first read's byte at the flickering address.
    EXPECT_EQ(rig->buffer[0x0321], 0x5A);
    // The view shows all 2048 bytes of the type after the unstable read.
    EXPECT_EQ(rig->ui.view.size(), 2048u);
}

TEST(VerifiedRead, TimeOutEndsItWithTheBufferUntouched) {
    auto rig = std::make_unique<SequenceRig>();
    rig->ui.romTypeIndex = 0;
    rig->buffer.Fill(0x77);
    rig->Connect();
    // Silenced after Connect, so the connection succeeds and only the reads go unanswered.
    rig->board.silent = true;
    rig->verifiedRead.Start(2, true);
    ASSERT_TRUE(rig->Run(rig->verifiedRead));
    EXPECT_EQ(rig->verifiedRead.LastOutcome(), Outcome::Timeout);
    ASSERT_EQ(rig->ui.messages.size(), 1u);
    EXPECT_EQ(rig->ui.messages[0].text, "Operation terminated!!!");
    // Every byte of the buffer still holds its 0x77 fill.
    EXPECT_TRUE(std::all_of(rig->buffer.Bytes().begin(), rig->buffer.Bytes().end(),
                            [](std::uint8_t b) { return b == 0x77; }));
    EXPECT_EQ(rig->ui.showCount, 0);
}

} // namespace
} // namespace fenro::test
