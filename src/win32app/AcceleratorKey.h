#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // Every key of a menu table entry: alternatives are separated by "; ", and a standard key's name
    // ("Copy", "Undo", "SelectAll") stands for its key on Windows ("Ctrl+C"). Empty when one is unknown.
    static std::vector<AcceleratorKey> ParseAll(std::string_view shortcut);
    // The first key of an entry as a menu shows it: "Ctrl+C" for "Copy".
    static std::string Shown(std::string_view shortcut);
};

} // namespace fenro
