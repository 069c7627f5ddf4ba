#pragma once

#include "commands/CommandGate.h"

#include <vector>

namespace fenro {

class WindowCommands;

// One item of the window's menus, as every window builds it from the table.
struct MenuItem {
    // Window: the window's own menu (the About entry). HexView: the hex view's context menu, Transform its
    // submenu.
    enum class Popup { File, Tools, Device, Window, HexView, Transform };
    enum class Type { Command, Checkable, Submenu };

    Popup popup;
    bool separatorBefore; // the additions follow the original items after a separator
    const char* text;     // the English source text; a window translates it in the row's context
    int id;               // a CommandId
    CommandGate::Kind kind;
    // None for a submenu, and for what the window's own controllers do (the hex view, Split and Merge).
    void (WindowCommands::*handler)();
    // A device command: after it the operation goes at the chosen pace and the editing follows it.
    bool startsOperation = false;
    // In the portable form "Ctrl+R", several apart by "; ", or the name of the platform's standard key
    // ("Copy", "Paste", "Undo", "Find", "SelectAll").
    const char* shortcut = nullptr;
    Type type = Type::Command;
    const char* context = "CFenroDlg"; // of the translation
};

// The window's menus in their order: File, Tools, Device on the menu bar, the window's own menu, then the
// hex view's context menu.
class MenuTable {
public:
    static constexpr const char* kContext = "CFenroDlg";

    static const std::vector<MenuItem>& Items();
    // The item with this command id; nullptr for none.
    static const MenuItem* Find(int id);
    // The menu bar popup's title, without a mnemonic: "File", "Tools", "Device"; empty for the others.
    static const char* Title(MenuItem::Popup popup);
};

} // namespace fenro
