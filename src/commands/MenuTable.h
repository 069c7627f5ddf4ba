#pragma once

#include "commands/CommandGate.h"

#include <vector>

namespace fenro {

class WindowCommands;

// One item of the window's menus, as every window builds it from the table.
struct MenuItem {
    enum class Popup { File, Tools, Device, Window }; // Window: the window's own menu (the About entry)
    enum class Type { Command, Checkable, Submenu };

    Popup popup;
    bool separatorBefore; // the additions follow the original items after a separator
    const char* text;     // the English source text; a window translates it in the context kContext
    int id;               // a CommandId
    CommandGate::Kind kind;
    void (WindowCommands::*handler)(); // none for a submenu, whose entries are the window's own
    // A device command: after it the operation goes at the chosen pace and the editing follows it.
    bool startsOperation = false;
    const char* shortcut = nullptr; // in the portable form "Ctrl+R"
    Type type = Type::Command;
};

// The window's menus in their order: File, Tools, Device on the menu bar, then the window's own menu.
class MenuTable {
public:
    static constexpr const char* kContext = "CFenroDlg";

    static const std::vector<MenuItem>& Items();
    // The item with this command id; nullptr for none.
    static const MenuItem* Find(int id);
    // The popup's title, without a mnemonic: "File", "Tools", "Device"; empty for the window's own menu.
    static const char* Title(MenuItem::Popup popup);
};

} // namespace fenro
