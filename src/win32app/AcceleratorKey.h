#pragma once

#include <optional>
#include <string_view>

namespace fenro {

// A menu item's key in the portable form the menu table gives ("Ctrl+B", "Ctrl+.", "Shift+F3") as an
// accelerator table entry takes it: the virtual key and its modifiers.
struct AcceleratorKey {
    unsigned short virtualKey = 0;
    bool control = false;
    bool shift = false;
    bool alt = false;

    // Nothing for a key this window does not know.
    static std::optional<AcceleratorKey> Parse(std::string_view shortcut);
};

} // namespace fenro
