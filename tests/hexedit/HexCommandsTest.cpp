// The hex view's editing commands, find and copy on a small image, with the boxes they show.
#include "FakeWindow.h"

#include "commands/CommandId.h"
#include "hexedit/HexCommands.h"
#include "hexedit/HexCopy.h"
#include "hexedit/HexFinder.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

namespace fenro {
namespace {

using test::FakeWindow;

// 32 bytes 00..1F in a larger image, of which the first 16 are shown.
struct Image {
    // Members are built in declaration order, so the array exists before the editor takes it, and
    // the editor and window exist before the commands take them.
    std::array<std::uint8_t, 32> bytes{};
    ImageEditor editor{bytes};
    FakeWindow ui;
    HexCommands commands{editor, ui};

    Image() {
        // Each byte starts equal to its index (0x00..0x1F), so an untouched byte is easy to check.
        std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
        // Only the first 16 of the 32 bytes are shown; a paste writes nothing at index 16 or
        // above.
        editor.Reset(16);
    }
    // An empty string stands for no box having been shown.
    std::string LastMessage() const { return ui.messages.empty() ? "" : ui.messages.back().text; }
};

TEST(HexCommands, PasteWritesFromTheCellLeavesOutWhatLiesPastTheShownBytesAndUndoes) {
    Image image;
    // Both "0x5A" and lowercase "a5", split by a comma and a space, are read as bytes; the result
    // is the count written.
    EXPECT_EQ(image.commands.Paste(2, "0x5A, a5"), 2u);
    EXPECT_EQ(image.bytes[2], 0x5A);
    EXPECT_EQ(image.bytes[3], 0xA5);
    EXPECT_TRUE(image.ui.messages.empty());

    // Here "0008" is taken as a row address and dropped. The four bytes from cell 14 would cover
    // 14..17, but only 14 and 15 are shown, so 2 are written and a box says the other 2 were left
    // out.
    EXPECT_EQ(image.commands.Paste(14, "0008 01 02 03 04"), 2u); // a copied row loses its address
    EXPECT_EQ(image.bytes[15], 0x02);
    EXPECT_EQ(image.bytes[16], 0x10); // past the shown bytes: untouched
    EXPECT_EQ(image.LastMessage(), "2 of the 4 bytes pasted lie past the shown bytes and were left out.");

    // Undo puts back byte 14 as it was before the paste (0x0E), and Redo writes 0x01 again.
    EXPECT_TRUE(image.commands.Undo());
    EXPECT_EQ(image.bytes[14], 0x0E);
    EXPECT_TRUE(image.commands.Redo());
    EXPECT_EQ(image.bytes[14], 0x01);
}

TEST(HexCommands, BadInputGetsABoxAndChangesNothing) {
    Image image;
    const auto before = image.bytes;
    const std::vector<ImageEditor::Range> all{{0, 16}};
    // Each case pairs a command with the start of the box it must show; only that prefix is
    // compared, because the first paste message goes on after the colon.
    const struct {
        std::function<bool()> command;
        std::string message;
    } cases[] = {
        {[&] { return image.commands.Paste(0, "hello").has_value(); },
         "The clipboard holds no hexadecimal bytes to paste: "},
        {[&] { return image.commands.Paste(0, " \n").has_value(); },
         "The clipboard holds no hexadecimal bytes to paste."},
        {[&] { return image.commands.Fill("1 2", all); }, "Not a hexadecimal byte: 1 2"},
        {[&] { return image.commands.Fill("zz", all); }, "Not a hexadecimal byte: zz"},
    };
    // Messages are cleared for each case, so each refused command must show exactly one
    // exclamation box of its own.
    for (const auto& c : cases) {
        image.ui.messages.clear();
        EXPECT_FALSE(c.command());
        ASSERT_EQ(image.ui.messages.size(), 1u) << c.message;
        EXPECT_EQ(image.LastMessage().substr(0, c.message.size()), c.message);
        EXPECT_EQ(image.ui.messages.back().type, MB_ICONEXCLAMATION);
    }
    // After all the refusals no byte has changed and nothing was put on the undo list.
    EXPECT_EQ(image.bytes, before);
    EXPECT_FALSE(image.editor.CanUndo());
}

TEST(HexCommands, NothingChangesWhileEditingIsOffAndItsItemsAreGreyed) {
    Image image;
    const std::vector<ImageEditor::Range> all{{0, 16}};
    // Filling with "ee" writes 0xEE over all 16 shown bytes, which makes Undo available but not
    // Redo.
    ASSERT_TRUE(image.commands.Fill("ee", all));
    EXPECT_TRUE(image.commands.ItemEnabled(ID_EDIT_UNDO));
    EXPECT_FALSE(image.commands.ItemEnabled(ID_EDIT_REDO));

    // With editing off, every edit item is grey while Find and Copy stay enabled, and each edit
    // command quietly refuses: byte 0 keeps 0xEE and no box is shown.
    image.commands.SetEnabled(false);
    for (const int id :
         {ID_EDIT_BYTE, ID_EDIT_UNDO, ID_EDIT_PASTE, ID_EDIT_FILL, ID_EDIT_TRANSFORM, ID_EDIT_INVERT_BITS}) {
        EXPECT_FALSE(image.commands.ItemEnabled(id)) << id;
    }
    EXPECT_TRUE(image.commands.ItemEnabled(ID_VIEW_FIND));
    EXPECT_TRUE(image.commands.ItemEnabled(ID_VIEW_COPY));
    EXPECT_FALSE(image.commands.Undo());
    EXPECT_FALSE(image.commands.Paste(0, "11").has_value());
    EXPECT_FALSE(image.commands.Fill("22", all));
    EXPECT_FALSE(image.commands.Transform(ByteTransform::InvertBits, all));
    EXPECT_EQ(image.bytes[0], 0xEE);
    EXPECT_TRUE(image.ui.messages.empty());

    image.commands.SetEnabled(true);
    // Editing is on again, but zero shown bytes leave Fill grey and give a paste nothing to write.
    image.editor.Reset(0); // an empty view: nothing to edit
    EXPECT_FALSE(image.commands.ItemEnabled(ID_EDIT_FILL));
    EXPECT_FALSE(image.commands.Paste(0, "11").has_value());
}

TEST(HexCommands, GoToAddressTakesHexWithOrWithoutPrefixWithinTheShownBytes) {
    FakeWindow ui;
    const struct {
        const char* typed;
        std::optional<std::size_t> address;
        const char* message;
    } cases[] = {
        {"1F3", 0x1F3, ""},
        {" 0x1f3 ", 0x1F3, ""},
        {"0", 0, ""},
        {"200", std::nullopt, "No row of the view holds address 0200."},
        {"12G", std::nullopt, "Not a hexadecimal address: 12G"},
        {"0x", std::nullopt, "Not a hexadecimal address: 0x"},
        {"123456789", std::nullopt, "Not a hexadecimal address: 123456789"},
    };
    for (const auto& c : cases) {
        ui.messages.clear();
        // GoToAddress takes the typed text and the count of shown bytes. "200" is 0x200, equal to
        // that count, so it lies one past the last shown address 0x1FF and gets the no-row box;
        // nine hex digits are refused as not an address.
        EXPECT_EQ(HexCommands::GoToAddress(c.typed, 0x200, ui), c.address) << c.typed;
        EXPECT_EQ(ui.messages.empty() ? "" : ui.messages.back().text, c.message) << c.typed;
    }
}

TEST(HexFinder, FindsForwardAgainAndBackSelectingTheMatchAndSaysWhenThereIsNoMore) {
    FakeWindow ui;
    const std::vector<std::uint8_t> shown{'R', 'T', '4', 0, 'R', 'T', '4', 0, 0x52, 0x54};
    std::size_t current = 1;
    std::pair<std::size_t, std::size_t> selected{};
    // The finder gets the shown bytes, the current cell and a selector; the selector also moves
    // the current cell to the start of the match, so the next find goes on from there.
    HexFinder finder({[&] { return std::span<const std::uint8_t>(shown); }, [&] { return current; },
                      [&](std::size_t first, std::size_t count) {
                          selected = {first, count};
                          current = first;
                      }},
                     ui);
    int asked = 0;
    // The second field marks the query as hex, so "52 54" means bytes 0x52 0x54, which stand at 0
    // and 4 as 'R','T' and at 8 as raw bytes.
    HexFinder::Query answer{"52 54", true};
    const auto prompt = [&](const HexFinder::Query&) {
        ++asked;
        return std::optional<HexFinder::Query>(answer);
    };

    // The prompt counts its calls; with no query yet, FindAgain asks for one and then searches
    // from cell 1, so the match at 0 is passed over.
    finder.FindAgain(true, prompt); // F3 before any query asks for one
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(selected, std::make_pair(std::size_t{4}, std::size_t{2})); // from the current cell on
    // Searching forward again from the match at 4 finds the next one at 8, and no new query is
    // asked for.
    finder.FindAgain(true, prompt);
    EXPECT_EQ(selected.first, 8u);
    EXPECT_EQ(asked, 1);
    // Nothing follows 8, and the search does not go round to 0, so an information box says "Not
    // found."
    finder.FindAgain(true, prompt); // no wrapping
    EXPECT_EQ(ui.messages.back().text, "Not found.");
    EXPECT_EQ(ui.messages.back().type, MB_ICONINFORMATION);
    // Searching backward from 8 finds the match at 4.
    finder.FindAgain(false, prompt);
    EXPECT_EQ(selected.first, 4u);

    answer = {"RT4", false}; // text, from the current cell on
    current = 2;
    finder.Find(prompt);
    // As text, "RT4" matches at 0 and at 4; from cell 2 the match at 4 is selected with its three
    // bytes.
    EXPECT_EQ(selected, std::make_pair(std::size_t{4}, std::size_t{3}));

    answer = {"5G", true};
    const std::size_t messages = ui.messages.size();
    finder.Find(prompt);
    EXPECT_EQ(ui.messages.size(), messages + 1);
    EXPECT_EQ(ui.messages.back().text, "Not a hexadecimal byte sequence: 5G");
    // The refused "5G" query got its box, and Last() still holds the query accepted before it.
    EXPECT_EQ(finder.Last()->text, "RT4"); // a refused query is not kept
}

TEST(HexCopy, WholeRowsAsShownElseTheSelectedBytes) {
    std::vector<std::uint8_t> shown(12);
    std::iota(shown.begin(), shown.end(), std::uint8_t{0xA0});
    const std::size_t row0[] = {0};
    const std::size_t rows01[] = {0, 1};
    const std::size_t allBytes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::size_t someBytes[] = {2, 3, 9};
    // When every byte of the selected rows is selected, the rows are copied whole: a four-digit
    // address, then eight bytes per row. Row 1 holds only bytes 8..11.
    EXPECT_EQ(HexCopy::Text(rows01, allBytes, shown),
              "0000 A0 A1 A2 A3 A4 A5 A6 A7\n0008 A8 A9 AA AB\n"); // the short last row is whole too
    // A selected row with no selected bytes is still copied as its line.
    EXPECT_EQ(HexCopy::Text(row0, {}, shown), "0000 A0 A1 A2 A3 A4 A5 A6 A7\n"); // a row by its address
    // When only some bytes are selected, they are copied alone, joined by spaces, with no address
    // and no final newline.
    EXPECT_EQ(HexCopy::Text(rows01, someBytes, shown), "A2 A3 A9");
}

} // namespace
} // namespace fenro
