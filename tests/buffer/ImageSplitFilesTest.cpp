// Split and merge on files: hand-made parts in the formats the buffer reads, the checks before anything is
// written, and what stays untouched after a refusal.
#include "files/ImageSplitFiles.h"
#include "FakeWindow.h"
#include "TempDir.h"
#include "formats/ImageFileCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace fenro::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kImage{0x12, 0x34, 0xAB, 0xF0, 0x5A, 0x00};

TEST(ImageSplitFiles, SplitWritesHandMadePartsByExtensionAndMergeReadsThemBack) {
    struct Case {
        SplitKind kind;
        const char* first;
        const char* second;
        Bytes firstBytes, secondBytes;
    };
    const std::vector<Case> cases{
        {SplitKind::Nibbles,
         "low.bin",
         "high.hex",
         {0x02, 0x04, 0x0B, 0x00, 0x0A, 0x00},
         {0x01, 0x03, 0x0A, 0x0F, 0x05, 0x00}},
        {SplitKind::Bytes, "even.srec", "odd.rom", {0x12, 0xAB, 0x5A}, {0x34, 0xF0, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        TempDir dir;
        FakeWindow ui;
        ImageSplitFiles files(ui);
        ASSERT_EQ(files.WriteParts(c.kind, kImage, dir / c.first, dir / c.second), Outcome::Success);
        const auto decoded = [](const std::string& path) {
            Bytes image(ImageBuffer::kSize);
            const Bytes file = TempDir::Read(path);
            const auto result = ImageFileCodec::Decode(file, std::nullopt, 0xFF,
                                                       std::span<std::uint8_t, ImageBuffer::kSize>(image));
            image.resize(result.format == ImageFormat::Binary ? file.size() : result.size);
            return std::pair(result.format, image);
        };
        EXPECT_EQ(decoded(dir / c.first).first, ImageFileCodec::ForFileName(c.first));
        EXPECT_EQ(decoded(dir / c.second).first, ImageFileCodec::ForFileName(c.second));
        EXPECT_EQ(decoded(dir / c.first).second, c.firstBytes);
        EXPECT_EQ(decoded(dir / c.second).second, c.secondBytes);

        const auto merged = files.ReadMerged(c.kind, dir / c.first, dir / c.second, 0xFF);
        EXPECT_EQ(merged.outcome, Outcome::Success);
        EXPECT_EQ(merged.bytes, kImage);
        EXPECT_EQ(files.WriteImage(merged.bytes, dir / "whole.bin"), Outcome::Success);
        EXPECT_EQ(TempDir::Read(dir / "whole.bin"), kImage);
    }
}

TEST(ImageSplitFiles, RefusalsNameTheProblemAndTouchNoFile) {
    TempDir dir;
    TempDir::Write(dir / "a.bin", Bytes{1, 2, 3});
    TempDir::Write(dir / "b.bin", Bytes{4, 5});
    TempDir::Write(dir / "bad.hex", std::string(":020000001122CB\n:02000800AABB92\n:00000001FF\n"));
    struct Case {
        const char* name;
        std::function<Outcome(ImageSplitFiles&)> run;
        std::string message;
    };
    const std::vector<Case> cases{
        {"sizes differ",
         [&](ImageSplitFiles& f) {
             return f.ReadMerged(SplitKind::Nibbles, dir / "a.bin", dir / "b.bin", 0xFF).outcome;
         },
         "Merge images|The files differ in size: " + (dir / "a.bin") + " has 3 bytes, " + (dir / "b.bin") +
             " has 2 bytes."},
        {"missing file",
         [&](ImageSplitFiles& f) {
             return f.ReadMerged(SplitKind::Bytes, dir / "a.bin", dir / "none.bin", 0xFF).outcome;
         },
         "Merge images|Can't open source file " + (dir / "none.bin") + ": No such file or directory"},
        {"bad record",
         [&](ImageSplitFiles& f) {
             return f.ReadMerged(SplitKind::Bytes, dir / "bad.hex", dir / "a.bin", 0xFF).outcome;
         },
         "File error!|Can't load file " + (dir / "bad.hex") + ": line 2: bad checksum"},
        {"one file twice",
         [&](ImageSplitFiles& f) {
             return f.WriteParts(SplitKind::Nibbles, kImage, dir / "a.bin", dir / "./a.bin");
         },
         "Split image|Both parts would be written to " + (dir / "a.bin") + ": choose two files."},
        {"odd size",
         [&](ImageSplitFiles& f) {
             return f.WriteParts(SplitKind::Bytes, Bytes{1, 2, 3}, dir / "x", dir / "y");
         },
         "Split image|An image of 3 bytes cannot be split into even and odd bytes of one size."},
        {"overwrite answered No",
         [&](ImageSplitFiles& f) {
             return f.WriteParts(SplitKind::Nibbles, kImage, dir / "new.bin", dir / "b.bin");
         },
         "File already exist!|Overwrite selected file?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWindow ui;
        ImageSplitFiles files(ui);
        EXPECT_NE(c.run(files), Outcome::Success);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().caption + "|" + ui.messages.back().text, c.message);
        EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.bin", "b.bin", "bad.hex"}));
        EXPECT_EQ(TempDir::Read(dir / "a.bin"), (Bytes{1, 2, 3}));
    }
}

} // namespace
} // namespace fenro::test
