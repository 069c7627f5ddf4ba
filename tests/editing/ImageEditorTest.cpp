/*
 * Tests ImageEditor over a 16-byte array of which only the first 12 bytes are shown. Writes, fills
 * and transforms are clipped to those 12 bytes, and each edit is one undo step. Each edit is
 * reported to the change callback as an address and a count, and the saved mark is tied to a step
 * in the history. The file also checks the single-byte transforms, ByteFinder's forward and
 * backward search without wrap-around, and UnsavedEditsCheck's question through FakeWindow's
 * recorded messages and queued answers.
 */
#include "editing/ImageEditor.h"
#include "editing/ByteFinder.h"
#include "session/UnsavedEditsCheck.h"

#include "FakeWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace fenro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An image of 16 bytes 0x00..0x0F, of which the view shows the first 12; every change is recorded.
struct Fixture {
    // image is declared before editor so it exists when editor is built over it; the constructor
    // fills it with 0x00..0x0F afterwards.
    std::array<std::uint8_t, 16> image{};
    ImageEditor editor{image};
    std::vector<std::pair<std::size_t, std::size_t>> changes;

    Fixture() {
        for (std::size_t i = 0; i < image.size(); ++i) {
            image[i] = static_cast<std::uint8_t>(i);
        }
        // Reset(12) limits edits to addresses 0..11 and starts with an empty history and nothing
        // unsaved.
        editor.Reset(12);
        editor.OnChange(
            [this](std::size_t address, std::size_t count) { changes.emplace_back(address, count); });
    }
    Bytes Image() const { return Bytes(image.begin(), image.end()); }
};

TEST(ImageEditor, WritesOnlyShownBytesAndUndoesAndRedoesEachStep) {
    Fixture f;
    const Bytes original = f.Image();
    EXPECT_EQ(f.editor.Write(10, Bytes{0xAA, 0xBB, 0xCC, 0xDD}), 2u); // 12 and 13 are not shown
    EXPECT_EQ(f.image[10], 0xAA);
    EXPECT_EQ(f.image[11], 0xBB);
    EXPECT_EQ(f.image[12], 0x0C);
    // A write that lies wholly past the shown bytes writes nothing and reports no change. It also
    // adds no undo step, which is why two undos below reach the original.
    EXPECT_EQ(f.editor.Write(12, Bytes{0xEE}), 0u);
    // {5, 20} is clipped to 5..11 and reported as (5, 7). Both ranges form a single undo step, so
    // the change list reads (10,2), (0,2), (5,7).
    const std::array<ImageEditor::Range, 2> ranges{{{0, 2}, {5, 20}}};
    f.editor.Transform(ranges, ByteTransform::InvertBits);
    const Bytes edited = f.Image();
    // Byte 1 held 0x01, so inverting it gives 0xFE; byte 12 lies outside the view and keeps 0x0C.
    EXPECT_EQ(edited[1], 0xFE);
    EXPECT_EQ(edited[11], 0x44); // ~0xBB
    EXPECT_EQ(edited[12], 0x0C);
    EXPECT_EQ(f.changes, (std::vector<std::pair<std::size_t, std::size_t>>{{10, 2}, {0, 2}, {5, 7}}));

    ASSERT_TRUE(f.editor.Undo());
    ASSERT_TRUE(f.editor.Undo());
    EXPECT_EQ(f.Image(), original);
    EXPECT_FALSE(f.editor.Undo());
    ASSERT_TRUE(f.editor.Redo());
    ASSERT_TRUE(f.editor.Redo());
    EXPECT_EQ(f.Image(), edited);
    EXPECT_FALSE(f.editor.Redo());

    // A new edit after an undo drops what could be redone.
    f.editor.Undo();
    f.editor.Fill(std::array<ImageEditor::Range, 1>{{{3, 1}}}, 0x77);
    EXPECT_FALSE(f.editor.CanRedo());
    // These two undos remove the fill and the first write, which are the only steps left.
    f.editor.Undo();
    f.editor.Undo();
    EXPECT_EQ(f.Image(), original);
}

TEST(ImageEditor, UnsavedOnlyWhileTheImageDiffersFromTheSavedStep) {
    Fixture f;
    EXPECT_FALSE(f.editor.HasUnsavedEdits());
    f.editor.Write(0, Bytes{0x00}); // the byte it already holds: no edit
    EXPECT_FALSE(f.editor.HasUnsavedEdits());
    EXPECT_FALSE(f.editor.CanUndo());
    f.editor.Write(0, Bytes{0x55});
    EXPECT_TRUE(f.editor.HasUnsavedEdits());
    // MarkSaved ties the saved state to the current step: undoing leaves it and redoing returns to
    // it.
    f.editor.MarkSaved();
    EXPECT_FALSE(f.editor.HasUnsavedEdits());
    f.editor.Undo();
    EXPECT_TRUE(f.editor.HasUnsavedEdits());
    f.editor.Redo();
    EXPECT_FALSE(f.editor.HasUnsavedEdits());
    // Saved, undone, then a different edit: the saved step cannot come back.
    f.editor.Undo();
    f.editor.Write(1, Bytes{0x66});
    f.editor.Undo();
    // The image now equals the saved contents, yet it still counts as unsaved. The saved step was
    // dropped when the other edit cut the redo history, so the state depends on the step, not on
    // the bytes.
    f.editor.Write(0, Bytes{0x55});
    EXPECT_TRUE(f.editor.HasUnsavedEdits());
    // Reset clears the history and the unsaved state together.
    f.editor.Reset(12);
    EXPECT_FALSE(f.editor.HasUnsavedEdits());
    EXPECT_FALSE(f.editor.CanUndo());
}

TEST(ImageEditor, TransformsEachByte) {
    struct Case {
        ByteTransform transform;
        std::uint8_t in, out;
    };
    for (const Case& c :
         {Case{ByteTransform::InvertBits, 0x5A, 0xA5}, Case{ByteTransform::InvertBits, 0x00, 0xFF},
          Case{ByteTransform::SwapNibbles, 0x12, 0x21}, Case{ByteTransform::SwapNibbles, 0xF0, 0x0F},
          Case{ByteTransform::KeepLowNibbles, 0xA7, 0x07}}) {
        // KeepLowNibbles masks with 0x0F, so 0xA7 becomes 0x07.
        EXPECT_EQ(Transformed(c.transform, c.in), c.out) << static_cast<int>(c.transform) << " " << int{c.in};
    }
}

TEST(ByteFinder, FindsForwardAndBackwardFromAnAddressWithoutWrapping) {
    const Bytes bytes{0x01, 0x5A, 0xA5, 0x00, 0x5A, 0xA5, 0x5A};
    const Bytes pattern{0x5A, 0xA5};
    EXPECT_EQ(ByteFinder::Next(bytes, pattern, 0), 1u);
    EXPECT_EQ(ByteFinder::Next(bytes, pattern, 1), 1u);
    EXPECT_EQ(ByteFinder::Next(bytes, pattern, 2), 4u);
    EXPECT_EQ(ByteFinder::Next(bytes, pattern, 5), std::nullopt); // the last 5A has no A5 after it
    // A start past the end gives no match rather than failing.
    EXPECT_EQ(ByteFinder::Next(bytes, pattern, 100), std::nullopt);
    EXPECT_EQ(ByteFinder::Previous(bytes, pattern, 6), 4u);
    EXPECT_EQ(ByteFinder::Previous(bytes, pattern, 3), 1u);
    // Previous searches back from the address, and nothing lies before 0.
    EXPECT_EQ(ByteFinder::Previous(bytes, pattern, 0), std::nullopt);
    // An empty pattern never matches.
    EXPECT_EQ(ByteFinder::Next(bytes, Bytes{}, 0), std::nullopt);
}

TEST(UnsavedEditsCheck, AsksOnlyWhileEditsAreUnsavedAndGoesOnOnlyOnYes) {
    test::FakeWindow ui;
    bool unsaved = false;
    // The lambda is read on each call, so changing unsaved between calls changes the outcome.
    const UnsavedEditsCheck check(ui, [&] { return unsaved; });
    EXPECT_TRUE(check.MayDiscard());
    EXPECT_TRUE(ui.messages.empty());
    unsaved = true;
    // Answers are used in order, one per question: No makes MayDiscard false, then Yes makes it
    // true. While nothing is unsaved, no question is asked at all.
    ui.messageAnswers = {IDNO, IDYES};
    EXPECT_FALSE(check.MayDiscard());
    EXPECT_TRUE(check.MayDiscard());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "The buffer has changes that are not saved. Discard them?");
    EXPECT_EQ(ui.messages[0].caption, "Fenro");
    EXPECT_EQ(ui.messages[0].type, MB_YESNO | MB_ICONQUESTION);
}

} // namespace
} // namespace fenro
