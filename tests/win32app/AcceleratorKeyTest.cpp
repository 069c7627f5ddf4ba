/*
 * Tests how shortcut texts become Windows accelerator keys. Parse turns one portable text into a
 * virtual key with control, shift and alt flags. ParseAll splits alternatives separated by "; "
 * and maps standard names to their keys, and Shown gives the text displayed for an entry. The last
 * test runs ParseAll over every menu table item that has a shortcut.
 */
#include "win32app/AcceleratorKey.h"

#include "commands/MenuTable.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

TEST(AcceleratorKeyTest, PortableKeysBecomeVirtualKeysAndModifiers) {
    struct Case {
        const char* shortcut;
        unsigned short virtualKey;
        bool control, shift, alt;
    };
    // Letters map to their upper-case code whatever case they are written in, as "Ctrl+a" shows,
    // and digits map to their character code.
    for (const Case& c :
         {Case{"Ctrl+B", 'B', true, false, false}, Case{"Ctrl+.", 0xBE, true, false, false},
          Case{"Ctrl+Shift+Z", 'Z', true, true, false}, Case{"Shift+F3", 0x72, false, true, false},
          Case{"F6", 0x75, false, false, false}, Case{"Alt+F24", 0x87, false, false, true},
          Case{"Ctrl+7", '7', true, false, false}, Case{"Ctrl+a", 'A', true, false, false}}) {
        SCOPED_TRACE(c.shortcut);
        const std::optional<AcceleratorKey> key = AcceleratorKey::Parse(c.shortcut);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->virtualKey, c.virtualKey);
        EXPECT_EQ(key->control, c.control);
        EXPECT_EQ(key->shift, c.shift);
        EXPECT_EQ(key->alt, c.alt);
    }
}

TEST(AcceleratorKeyTest, UnknownKeysAndModifiersAreRefused) {
    // Refused inputs include an empty key after a modifier, unknown modifiers and key names,
    // function numbers outside 1 to 24 or with trailing text, and a leading plus.
    for (const char* shortcut : {"", "Ctrl+", "Hyper+B", "F0", "F25", "F1x", "Ctrl+Enter", "Ctrl+;", "+B"}) {
        EXPECT_FALSE(AcceleratorKey::Parse(shortcut).has_value()) << shortcut;
    }
}

// Standard keys stand for their Windows keys, and every alternative of an entry is bound.
TEST(AcceleratorKeyTest, StandardNamesAndAlternatives) {
    const auto copy = AcceleratorKey::ParseAll("Copy"); // Ctrl+C and Windows' own Ctrl+Insert
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_TRUE(copy[0].control && !copy[0].shift);
    EXPECT_EQ(copy[0].virtualKey, 'C');
    EXPECT_TRUE(copy[1].control && copy[1].virtualKey == 0x2D);
    const auto paste = AcceleratorKey::ParseAll("Paste");
    ASSERT_EQ(paste.size(), 2u);
    EXPECT_TRUE(paste[1].shift && !paste[1].control && paste[1].virtualKey == 0x2D);
    const auto redo = AcceleratorKey::ParseAll("Ctrl+Shift+Z; Ctrl+Y");
    ASSERT_EQ(redo.size(), 2u);
    EXPECT_TRUE(redo[0].shift && redo[0].virtualKey == 'Z');
    EXPECT_TRUE(!redo[1].shift && redo[1].virtualKey == 'Y');
    EXPECT_EQ(AcceleratorKey::Shown("SelectAll"), "Ctrl+A");
    // Shown gives only the first alternative of an entry that has several.
    EXPECT_EQ(AcceleratorKey::Shown("Ctrl+Shift+Z; Ctrl+Y"), "Ctrl+Shift+Z");
    // One unknown alternative makes ParseAll return nothing for the whole entry, not just the
    // alternatives it knows.
    EXPECT_TRUE(AcceleratorKey::ParseAll("Ctrl+Y; Hyper+B").empty());
}

// A key added to the menu table that this window could not bind would silently do nothing on Windows.
TEST(AcceleratorKeyTest, EveryKeyOfTheMenuTableIsKnown) {
    for (const MenuItem& item : MenuTable::Items()) {
        if (item.shortcut != nullptr) {
            EXPECT_FALSE(AcceleratorKey::ParseAll(item.shortcut).empty())
                << item.text << " " << item.shortcut;
        }
    }
}

} // namespace
} // namespace fenro
