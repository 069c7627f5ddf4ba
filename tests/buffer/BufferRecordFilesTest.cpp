// Read, Write and Compare with Intel HEX and S-record files: recognised by content, written by extension,
// with the window's texts and size rules applied to the decoded image.
#include "FakeWindow.h"
#include "RandomBytes.h"
#include "TempDir.h"
#include "buffer/ImageBuffer.h"
#include "files/BufferFileCommands.h"
#include "formats/ImageFileCodec.h"

#include <gtest/gtest.h>

namespace fenro::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test gets its own temporary folder, a fake window that hands out queued chooser answers and
// records messages, and a buffer filled from RandomBytes, so bytes a command overwrites or leaves
// alone differ from any blank fill.
class BufferRecordFilesTest : public testing::Test {
protected:
    // The random fill comes first so that a later check for 0x00 above the loaded data shows the
    // read cleared those bytes, not that they were zero already.
    BufferRecordFilesTest() {
        const auto pattern = RandomBytes(ImageBuffer::kSize, 3);
        std::copy(pattern.begin(), pattern.end(), buffer.Bytes().begin());
    }
    // Copies buffer bytes [from, to) into a vector for comparison. With the defaults it is the
    // whole image, and BufferBytes(10) gives every byte from address 10 to the end.
    Bytes BufferBytes(std::size_t from = 0, std::size_t to = ImageBuffer::kSize) const {
        return {buffer.Bytes().begin() + static_cast<std::ptrdiff_t>(from),
                buffer.Bytes().begin() + static_cast<std::ptrdiff_t>(to)};
    }

    TempDir dir;
    FakeWindow ui;
    ImageBuffer buffer;
    // Declared after ui and buffer because members are built in declaration order and files is
    // given references to both.
    BufferFileCommands files{ui, buffer};
};

// ReadToBuffer's first argument is the value the rest of the buffer gets and the second is the
// value gaps between records get, as the expectations show: 0x00 from address 10 up and 0xFF at
// 2-7.
TEST_F(BufferRecordFilesTest, ReadDecodesByContentFillsGapsAndShowsTheLoadedSize) {
    // Named .bin on purpose: the content decides. Bytes 0-1 and 8-9 given, 2-7 a gap.
    TempDir::Write(dir / "image.bin", ":020000001122CB\r\n:02000800AABB91\r\n:00000001FF\r\n");
    // Each command run takes the next queued path from the fake chooser, so one answer is queued
    // per run.
    ui.fileAnswers.push_back(dir / "image.bin");

    EXPECT_EQ(files.ReadToBuffer(0x00, 0xFF), Outcome::Success);

    EXPECT_TRUE(ui.messages.empty());
    const Bytes loaded{0x11, 0x22, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xAA, 0xBB};
    EXPECT_EQ(BufferBytes(0, 10), loaded);
    EXPECT_EQ(BufferBytes(10), Bytes(ImageBuffer::kSize - 10, 0x00)); // the blank fill above
    // The view gets only the loaded bytes, not the whole buffer. LoadedSize runs from 0 through
    // the highest record byte, 9, so the gap counts: 10 bytes.
    EXPECT_EQ(ui.view, loaded);
    EXPECT_EQ(files.LoadedSize(), 10u);
}

// The size check makes sure the text really is longer than the buffer, so a successful read shows
// the binary size limit is not applied to record text.
TEST_F(BufferRecordFilesTest, AFullImageAsTextLoadsThoughTheFileIsLongerThan64KiB) {
    const Bytes image = RandomBytes(ImageBuffer::kSize, 4);
    for (const ImageFormat format : {ImageFormat::IntelHex, ImageFormat::SRecord}) {
        const std::string text = ImageFileCodec::Encode(format, image);
        ASSERT_GT(text.size(), ImageBuffer::kSize);
        TempDir::Write(dir / "full.txt", text);
        ui.fileAnswers.push_back(dir / "full.txt");
        // The same file name is rewritten on each pass, and the second format's read must replace
        // the whole image left by the first.
        EXPECT_EQ(files.ReadToBuffer(0x00), Outcome::Success);
        EXPECT_EQ(BufferBytes(), image);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BufferRecordFilesTest, AFaultyRecordNamesFileLineAndFaultAndTouchesNothing) {
    const struct {
        const char* name;
        std::string text;
        const char* report; // after the path
    } cases[] = {
        {"bad checksum on line 3", ":020000001122CB\n\n:02000800AABB90\n:00000001FF\n",
         ": line 3: bad checksum"},
        // Once taken for binary: burned as the bytes of its own text.
        {"bad checksum on line 1", ":020000001122CC\n:00000001FF\n", ": line 1: bad checksum"},
        {"byte-order mark, bad line 1", "\xEF\xBB\xBF:020000001122CC\r\n:00000001FF\r\n",
         ": line 1: bad checksum"},
        {"bad S0 header", "S00600004844521C\nS10500001122C7\n", ": line 1: bad checksum"},
        {"not hex on line 1", ":0200000011ZZCB\r\n:00000001FF\r\n",
         ": line 1: malformed record (not pairs of hex digits)"},
        {"junk after S1", "S1 junk\nS10500001122C7\n",
         ": line 1: malformed record (not pairs of hex digits)"},
    };
    const auto before = BufferBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        // One path is rewritten for every case, and two answers are queued because Read and
        // Compare each ask the chooser once.
        const std::string path = dir / "bad.hex";
        TempDir::Write(path, c.text);
        ui.fileAnswers.push_back(path);
        ui.fileAnswers.push_back(path);

        EXPECT_EQ(files.ReadToBuffer(0x00), Outcome::FileError);
        EXPECT_EQ(files.CompareToBuffer(10), Outcome::FileError);

        ASSERT_EQ(ui.messages.size(), 2u);
        for (const auto& message : ui.messages) {
            EXPECT_EQ(message.text, "Can't load file " + path + c.report);
            EXPECT_EQ(message.caption, "File error!");
            EXPECT_EQ(message.type, MB_ICONEXCLAMATION);
        }
        // Comparing with the snapshot taken before the loop shows a faulty file leaves nothing
        // half-loaded.
        EXPECT_EQ(BufferBytes(), before);
        EXPECT_EQ(ui.showCount, 0);
    }
}

// The placement gets the file name, the detected format and the file's data extent, and returns
// the file address that goes to buffer address 0, or nullopt to refuse. With 0xE000: 0xE000-0xE001
// land at 0-1, the gap at 2 gets 0xFF, and 0xFFFF lands at 0xFFFF - 0xE000 = 0x1FFF.
TEST_F(BufferRecordFilesTest, APlacementMovesTheDataDownOrRefusesTheFile) {
    // Records at 0xE000-0xE001 and 0xFFFF; a gap between them.
    TempDir::Write(dir / "top.hex", ":02E000001122EB\n:01FFFF0033CE\n:00000001FF\n");
    struct Asked {
        std::string name;
        ImageFormat format;
        DataExtent extent;
    };
    std::vector<Asked> asked;
    std::optional<std::uint32_t> answer = 0xE000;
    // The lambda captures asked and answer by reference, so changing answer between reads steers
    // the next call, and asked keeps every call's arguments.
    const BufferFileCommands::Placement placement = [&](const std::string& name, ImageFormat format,
                                                        const DataExtent& extent) {
        asked.push_back({name, format, extent});
        return answer;
    };

    ui.fileAnswers.push_back(dir / "top.hex");
    EXPECT_EQ(files.ReadToBuffer(0x00, 0xFF, placement), Outcome::Success);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].name, dir / "top.hex");
    EXPECT_EQ(asked[0].format, ImageFormat::IntelHex);
    EXPECT_EQ(asked[0].extent, (DataExtent{0xE000, 0xFFFF}));
    EXPECT_EQ(BufferBytes(0, 3), (Bytes{0x11, 0x22, 0xFF}));
    EXPECT_EQ(buffer[0x1FFF], 0x33);
    EXPECT_EQ(BufferBytes(0x2000), Bytes(ImageBuffer::kSize - 0x2000, 0x00)); // blank, nothing left above
    // The view and LoadedExtent cover only 0 to 0x1FFF, 0x2000 bytes, after the move.
    EXPECT_EQ(ui.view.size(), 0x2000u);
    EXPECT_EQ(files.LoadedExtent(), (DataExtent{0, 0x1FFF}));

    // Where it is: the device addresses are the file's.
    answer = 0;
    ui.fileAnswers.push_back(dir / "top.hex");
    EXPECT_EQ(files.ReadToBuffer(0x00, 0xFF, placement), Outcome::Success);
    EXPECT_EQ(buffer[0xE000], 0x11);
    // An answer of 0 leaves every byte at its file address.
    EXPECT_EQ(files.LoadedExtent(), (DataExtent{0xE000, 0xFFFF}));

    // Refused: the placement has said why; the buffer stays as it was.
    answer = std::nullopt;
    const auto before = BufferBytes();
    ui.fileAnswers.push_back(dir / "top.hex");
    EXPECT_EQ(files.ReadToBuffer(0x00, 0xFF, placement), Outcome::FileError);
    EXPECT_EQ(BufferBytes(), before);
    // A refused read also keeps the extent of the previous successful read.
    EXPECT_EQ(files.LoadedExtent(), (DataExtent{0xE000, 0xFFFF}));
    EXPECT_TRUE(ui.messages.empty());

    // A binary from its base on: the first bytes are skipped.
    const Bytes image = RandomBytes(0x300, 5);
    TempDir::Write(dir / "image.bin", image);
    answer = 0x100;
    ui.fileAnswers.push_back(dir / "image.bin");
    EXPECT_EQ(files.ReadToBuffer(0xFF, 0xFF, placement), Outcome::Success);
    EXPECT_EQ(asked.back().extent, (DataExtent{0, 0x2FF}));
    EXPECT_EQ(BufferBytes(0, 0x200), Bytes(image.begin() + 0x100, image.end()));
    EXPECT_EQ(buffer[0x200], 0xFF);
    EXPECT_EQ(files.LoadedSize(), 0x200u);
    EXPECT_EQ(files.LoadedExtent(), (DataExtent{0, 0x1FF}));
}

// The extension is matched without regard to case (".IHX"), and a name with no extension is
// written as binary. Each write's message uses the file name as its caption.
TEST_F(BufferRecordFilesTest, WriteChoosesTheFormatByTheNamesExtension) {
    const struct {
        const char* name;
        ImageFormat format;
    } cases[] = {
        {"out.hex", ImageFormat::IntelHex},  {"out.IHX", ImageFormat::IntelHex},
        {"out.ihex", ImageFormat::IntelHex}, {"out.s19", ImageFormat::SRecord},
        {"out.srec", ImageFormat::SRecord},  {"out.mot", ImageFormat::SRecord},
        {"out.bin", ImageFormat::Binary},    {"out", ImageFormat::Binary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        ui.fileAnswers.push_back(dir / c.name);
        EXPECT_EQ(files.WriteFromBuffer(512), Outcome::Success);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "File write done!");
        EXPECT_EQ(ui.messages[0].caption, c.name);

        const Bytes written = TempDir::Read(dir / c.name);
        EXPECT_EQ(ImageFileCodec::Detect(written), c.format);
        Bytes image(ImageBuffer::kSize);
        // Decodes the written file into a full-size image, so both the decoded size and the first
        // 512 bytes can be checked against the buffer.
        const auto decoded = ImageFileCodec::Decode(written, std::nullopt, 0xFF,
                                                    std::span<std::uint8_t, ImageBuffer::kSize>(image));
        EXPECT_EQ(decoded.size, 512u);
        EXPECT_EQ(Bytes(image.begin(), image.begin() + 512), BufferBytes(0, 512));
    }
    // A format given by the command-line tool overrides the name.
    files.SetFormat(ImageFormat::SRecord);
    ui.fileAnswers.push_back(dir / "forced.bin");
    EXPECT_EQ(files.WriteFromBuffer(16), Outcome::Success);
    EXPECT_EQ(ImageFileCodec::Detect(TempDir::Read(dir / "forced.bin")), ImageFormat::SRecord);
}

// The buffer is prepared the way the file decodes with gap value 0xFF: 0x11 and 0x22 at 0-1, 0x33
// at 511. A size of 256 fails on size before any byte is compared. Gap value 0x00 makes the first
// gap byte, address 2, differ: buffer FF against file 00.
TEST_F(BufferRecordFilesTest, CompareUsesTheDecodedSizeAndTheGapValue) {
    // 512 bytes (a K556RT5): data at 0-1 and 511, the rest a gap of the type's blank value 0xFF.
    std::fill(buffer.Bytes().begin(), buffer.Bytes().begin() + 512, 0xFF);
    buffer[0] = 0x11;
    buffer[1] = 0x22;
    buffer[511] = 0x33;
    TempDir::Write(dir / "rt5.s19", "S0030000FC\nS10500001122C7\nS10401FF33C8\nS5030002FA\nS9030000FC\n");
    const struct {
        const char* name;
        std::uint32_t size;
        std::uint8_t gap;
        Outcome outcome;
        const char* text;
    } cases[] = {
        {"equal", 512, 0xFF, Outcome::Success, "Buffer content is equial File!"},
        {"decoded size differs", 256, 0xFF, Outcome::Mismatch, "Different size ROM vs FILE!"},
        {"gap value differs", 512, 0x00, Outcome::Mismatch, "at address =0002: Buffer =FF vs File=00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        ui.fileAnswers.push_back(dir / "rt5.s19");
        // The messages are compared exactly as the tool shows them.
        EXPECT_EQ(files.CompareToBuffer(c.size, c.gap), c.outcome);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.text);
        EXPECT_EQ(ui.messages[0].caption, "Compare with File");
    }
}

} // namespace
} // namespace fenro::test
