/*
 * Turns the menu table's key strings into accelerator entries. Alternatives separated by "; " are
 * split, and a standard name such as "Copy" is replaced by its Windows keys. This is done
 * recursively, since those keys hold alternatives too. Each part is then read as '+'-joined
 * modifiers followed by one key name, which maps to a virtual key.
 */
#include "win32app/AcceleratorKey.h"

#include <charconv>

namespace fenro {

namespace {

// The virtual keys of the named keys (winuser.h's values): the punctuation keys of a US layout, F1 to F24.
constexpr unsigned short kComma = 0xBC, kMinus = 0xBD, kPeriod = 0xBE, kF1 = 0x70, kInsert = 0x2D,
                         kBackspace = 0x08;

// Letters and digits are their own virtual key codes, and a lower-case letter maps to its upper
// case ('b' gives 0x42, as 'B' does). '.', ',' and '-' map to the punctuation keys, and any other
// single character is unknown.
std::optional<unsigned short> Key(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            return static_cast<unsigned short>(c);
        }
        if (c >= 'a' && c <= 'z') {
            return static_cast<unsigned short>(c - 'a' + 'A');
        }
        switch (c) {
        case '.':
            return kPeriod;
        case ',':
            return kComma;
        case '-':
            return kMinus;
        default:
            return std::nullopt;
        }
    }
    if (name == "Insert") {
        return kInsert;
    }
    if (name == "Backspace") {
        return kBackspace;
    }
    // The number after 'F' must parse entirely and lie in 1..24. "F3" gives kF1 + 2, while "F25",
    // "F3x" and "F" give nothing.
    if (name.size() >= 2 && name[0] == 'F') {
        unsigned number = 0;
        const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
        if (error == std::errc() && end == name.data() + name.size() && number >= 1 && number <= 24) {
            return static_cast<unsigned short>(kF1 + number - 1);
        }
    }
    return std::nullopt;
}

// The standard keys' names and their keys on Windows.
struct StandardKey {
    std::string_view name;
    std::string_view keys;
};
// Each standard name's keys, written in the same "; " form as the menu table.
constexpr StandardKey kStandardKeys[] = {
    {"Copy", "Ctrl+C; Ctrl+Insert"},   {"Paste", "Ctrl+V; Shift+Insert"},
    {"Undo", "Ctrl+Z; Alt+Backspace"}, {"Find", "Ctrl+F"},
    {"SelectAll", "Ctrl+A"},
};

// Returns shortcut unchanged when it names no standard key. AddAlternatives relies on that
// equality to tell the two cases apart.
std::string_view Standard(std::string_view shortcut) {
    for (const StandardKey& key : kStandardKeys) {
        if (key.name == shortcut) {
            return key.keys;
        }
    }
    return shortcut;
}

// The last part ends at npos, where substr takes the rest. "Copy; Ctrl+B" yields Ctrl+C,
// Ctrl+Insert, Ctrl+B.
void AddAlternatives(std::string_view shortcut, std::vector<std::string_view>& parts) {
    for (std::size_t start = 0;;) {
        const std::size_t end = shortcut.find("; ", start);
        const std::string_view part = shortcut.substr(start, end - start);
        const std::string_view standard = Standard(part);
        if (standard == part) {
            parts.push_back(part);
        } else {
            AddAlternatives(standard, parts); // a standard key may have alternatives of its own
        }
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 2;
    }
}

std::vector<std::string_view> Alternatives(std::string_view shortcut) {
    std::vector<std::string_view> parts;
    AddAlternatives(shortcut, parts);
    return parts;
}

} // namespace

std::vector<AcceleratorKey> AcceleratorKey::ParseAll(std::string_view shortcut) {
    std::vector<AcceleratorKey> keys;
    for (const std::string_view part : Alternatives(shortcut)) {
        const std::optional<AcceleratorKey> key = Parse(part);
        if (!key) {
            // One unknown alternative makes the whole entry yield no keys, rather than a partial
            // set.
            return {};
        }
        keys.push_back(*key);
    }
    return keys;
}

std::string AcceleratorKey::Shown(std::string_view shortcut) {
    // front() always has an element: even an empty shortcut gives one empty part.
    return std::string(Alternatives(shortcut).front());
}

std::optional<AcceleratorKey> AcceleratorKey::Parse(std::string_view shortcut) {
    AcceleratorKey key;
    // The last part is the key; a '+' key itself is not used by the menus.
    std::size_t start = 0;
    // Each '+' ends a modifier, so "Shift+F3" sets shift and leaves "F3" as the key. An unknown
    // modifier fails, and so does "Ctrl+", whose empty key name Key rejects.
    for (std::size_t plus = shortcut.find('+'); plus != std::string_view::npos;
         plus = shortcut.find('+', start)) {
        const std::string_view modifier = shortcut.substr(start, plus - start);
        if (modifier == "Ctrl") {
            key.control = true;
        } else if (modifier == "Shift") {
            key.shift = true;
        } else if (modifier == "Alt") {
            key.alt = true;
        } else {
            return std::nullopt;
        }
        start = plus + 1;
    }
    const std::optional<unsigned short> virtualKey = Key(shortcut.substr(start));
    if (!virtualKey) {
        return std::nullopt;
    }
    key.virtualKey = *virtualKey;
    return key;
}

} // namespace fenro
