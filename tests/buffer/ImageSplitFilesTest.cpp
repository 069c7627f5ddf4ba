// Split and merge on files: hand-made parts in the formats the buffer reads, the checks before anything is
// written, and what stays untouched after a refusal.
#include "files/ImageSplitFiles.h"
#include "FakeWindow.h"
#include "TempDir.h"
#include "formats/ImageFileCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

namespace fenro::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Six bytes, an even count, so the even/odd split gives two halves of three. The nibble split of
// 0x12 gives 0x02 to the low part and 0x01 to the high part.
const Bytes kImage{0x12, 0x34, 0xAB, 0xF0, 0x5A, 0x00};

TEST(ImageSplitFiles, SplitWritesHandMadePartsByExtensionAndMergeReadsThemBack) {
    struct Case {
        SplitKind kind;
        const char* first;
        const char* second;
        Bytes firstBytes, secondBytes;
    };
    // Each part's file format follows its extension, so one split writes a binary part next to a
    // record part. The expected part bytes are the split results, independent of the file format.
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
        // The kSize buffer is trimmed to the decoded length: the file length for binary, or one
        // past the highest address for records. This lets it compare with the expected part bytes.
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

        // ReadMerged detects each part's format on its own, so mixed formats merge back to kImage.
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
             // ./a.bin resolves to a.bin, so both parts would go to one file.
             return f.WriteParts(SplitKind::Nibbles, kImage, dir / "a.bin", dir / "./a.bin");
         },
         "Split image|Both parts would be written to " + (dir / "a.bin") + ": choose two files."},
        {"one new file twice",
         [&](ImageSplitFiles& f) {
             // Here neither file exists yet, and the same-file check must still catch it.
             return f.WriteParts(SplitKind::Nibbles, kImage, dir / "new.bin", dir / "./new.bin");
         },
         "Split image|Both parts would be written to " + (dir / "new.bin") + ": choose two files."},
        {"odd size",
         [&](ImageSplitFiles& f) {
             // Three bytes cannot split into equal even and odd halves, so the split is refused
             // before any file is opened.
             return f.WriteParts(SplitKind::Bytes, Bytes{1, 2, 3}, dir / "x", dir / "y");
         },
         "Split image|An image of 3 bytes cannot be split into even and odd bytes of one size."},
        {"overwrite answered No",
         [&](ImageSplitFiles& f) {
             // b.bin exists and the overwrite question is answered No, so even new.bin must not be
             // created.
             return f.WriteParts(SplitKind::Nibbles, kImage, dir / "new.bin", dir / "b.bin");
         },
         "File already exist!|Overwrite selected file?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window and ImageSplitFiles for each case, so messages.back() is this case's
        // message.
        FakeWindow ui;
        ImageSplitFiles files(ui);
        EXPECT_NE(c.run(files), Outcome::Success);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().caption + "|" + ui.messages.back().text, c.message);
        // The directory still holds exactly the three starting files, so no refusal leaves a
        // partial output behind.
        EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.bin", "b.bin", "bad.hex"}));
        EXPECT_EQ(TempDir::Read(dir / "a.bin"), (Bytes{1, 2, 3}));
    }
}

// Linux lets a file that was read be replaced: an output that is an input, by any name or link, is refused
// before the overwrite question (answered Yes here), and every file stays as it was.
TEST(ImageSplitFiles, AnOutputThatIsAnInputIsRefusedUnderEveryName) {
    TempDir dir;
    const Bytes other{0x0F, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A};
    TempDir::Write(dir / "in.bin", kImage);
    TempDir::Write(dir / "other.bin", other);
    std::filesystem::create_directory(dir / "sub");
    // The link's relative target resolves inside dir, so link.bin names in.bin.
    std::filesystem::create_symlink("in.bin", dir / "link.bin");
    // A hard link shares in.bin's data under another name; the link count checked at the end stays
    // 2 only if neither name was replaced.
    std::filesystem::create_hard_link(dir / "in.bin", dir / "hard.bin");
    const std::set<std::string> names = dir.Names();
    // Five spellings of one file: direct, with ./, through sub/.., via the symlink and via the
    // hard link.
    for (const std::string& output :
         {dir / "in.bin", dir / "./in.bin", dir / "sub/../in.bin", dir / "link.bin", dir / "hard.bin"}) {
        for (const bool merge : {false, true}) {
            for (const bool inputFirst : {true, false}) {
                SCOPED_TRACE(output + (merge ? ", merge" : ", split") +
                             (inputFirst ? ", first" : ", second"));
                FakeWindow ui;
                // Two Yes answers are queued so any overwrite question would be accepted. The
                // refusal must come first, which is why exactly one message, the file error, may
                // appear.
                ui.messageAnswers = {IDYES, IDYES};
                ImageSplitFiles files(ui);
                Outcome outcome = Outcome::None;
                if (merge) {
                    const auto merged =
                        inputFirst
                            ? files.ReadMerged(SplitKind::Bytes, dir / "in.bin", dir / "other.bin", 0xFF)
                            : files.ReadMerged(SplitKind::Bytes, dir / "other.bin", dir / "in.bin", 0xFF);
                    ASSERT_EQ(merged.outcome, Outcome::Success);
                    outcome = files.WriteImage(merged.bytes, output);
                } else {
                    const auto image = files.ReadImage(dir / "in.bin", 0xFF, ImageSplitFiles::kSplitCaption);
                    ASSERT_EQ(image.outcome, Outcome::Success);
                    outcome =
                        inputFirst
                            ? files.WriteParts(SplitKind::Nibbles, image.bytes, output, dir / "part.bin")
                            : files.WriteParts(SplitKind::Nibbles, image.bytes, dir / "part.bin", output);
                }
                EXPECT_EQ(outcome, Outcome::FileError);
                ASSERT_EQ(ui.messages.size(), 1u);
                EXPECT_EQ(ui.messages[0].caption + "|" + ui.messages[0].text,
                          "File error!|Can't create file to write!");
                // The note tells the two paths apart: a merge output clashes with one of two
                // sources, a split output with its single source.
                EXPECT_EQ(ui.notes, std::vector<std::string>{"Can't create " + output + ": " +
                                                             (merge ? "it is one of the source files"
                                                                    : "it is the source file itself")});
                EXPECT_EQ(TempDir::Read(dir / "in.bin"), kImage);
                EXPECT_EQ(TempDir::Read(dir / "other.bin"), other);
                EXPECT_EQ(dir.Names(), names);
                EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.bin"));
                EXPECT_EQ(std::filesystem::hard_link_count(dir / "in.bin"), 2u);
            }
        }
    }
}

// Two 4-bit parts carry only their low nibbles into the image; the high ones dropped are counted in both
// parts and named once the image is written.
TEST(ImageSplitFiles, ANibbleMergeNamesHowManyHighNibblesItDropped) {
    TempDir dir;
    TempDir::Write(dir / "low.bin", Bytes{0x02, 0xFB, 0x0A, 0x30});
    TempDir::Write(dir / "high.bin", Bytes{0x01, 0x0A, 0x85, 0x0F});
    TempDir::Write(dir / "clean.bin", Bytes{0x01, 0x0A, 0x05, 0x0F});
    FakeWindow ui;
    ImageSplitFiles files(ui);

    // Merged bytes take the high part's low nibble as bits 7-4 and the low part's as bits 3-0.
    // Thus 0x0A and 0xFB give 0xAB, and 0x85 and 0x0A give 0x5A. The nonzero high nibbles dropped
    // are F and 3 in low.bin and 8 in high.bin, three in all.
    const auto noisy = files.ReadMerged(SplitKind::Nibbles, dir / "low.bin", dir / "high.bin", 0xFF);
    ASSERT_EQ(noisy.outcome, Outcome::Success);
    EXPECT_EQ(noisy.bytes, (Bytes{0x12, 0xAB, 0x5A, 0xF0}));
    EXPECT_EQ(noisy.droppedHighNibbles, 3u);
    EXPECT_TRUE(ui.messages.empty()); // nothing said before the image is where it goes
    // The count is reported only when NoteDroppedNibbles is called, as one information message.
    files.NoteDroppedNibbles(noisy);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Merge images");
    EXPECT_EQ(ui.messages[0].text, "dropped the high nibbles of 3 bytes; a nibble merge takes only the low "
                                   "four bits of each part's bytes");
    EXPECT_EQ(ui.messages[0].type, MB_ICONINFORMATION);

    // Nothing dropped, and the byte merge keeps every bit: no note.
    ui.messages.clear();
    // clean.bin has only zero high nibbles, so merging it with itself drops nothing and no note is
    // shown.
    files.NoteDroppedNibbles(
        files.ReadMerged(SplitKind::Nibbles, dir / "clean.bin", dir / "clean.bin", 0xFF));
    // A byte merge keeps whole bytes, so its count stays 0 even for the noisy files.
    const auto bytes = files.ReadMerged(SplitKind::Bytes, dir / "low.bin", dir / "high.bin", 0xFF);
    EXPECT_EQ(bytes.droppedHighNibbles, 0u);
    files.NoteDroppedNibbles(bytes);
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
} // namespace fenro::test
