#include "win32app/AcceleratorKey.h"

#include <charconv>

namespace fenro {

namespace {

// The virtual keys of the named keys (winuser.h's values): the punctuation keys of a US layout, F1 to F24.
constexpr unsigned short kComma = 0xBC, kMinus = 0xBD, kPeriod = 0xBE, kF1 = 0x70;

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
    if (name.size() >= 2 && name[0] == 'F') {
        unsigned number = 0;
        const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
        if (error == std::errc() && end == name.data() + name.size() && number >= 1 && number <= 24) {
            return static_cast<unsigned short>(kF1 + number - 1);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<AcceleratorKey> AcceleratorKey::Parse(std::string_view shortcut) {
    AcceleratorKey key;
    // The last part is the key; a '+' key itself is not used by the menus.
    std::size_t start = 0;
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
