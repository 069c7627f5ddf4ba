#pragma once

#include "commands/MenuTable.h"
#include "win32app/WindowsApi.h"

#include <functional>
#include <map>

namespace fenro {

class CommandGate;

// The window's menu bar as the menu table says: menu 129 holds the original items, and this puts the
// mnemonics on its titles and appends the table's other items below each pop-up's (after a separator where
// the table says) in the chosen language (WindowTexts), with their keys in the window's accelerator table.
// The system menu gets the About entry.
class Win32Menus {
public:
    ~Win32Menus();

    // The window has its menu bar. keysId: the resource's table of the window's other keys.
    void Build(HWND window, HINSTANCE instance, int keysId);
    // The system menu: a separator and string 101 with IDM_ABOUTBOX; nothing when the string is missing.
    static void AddAboutEntry(HWND window, HINSTANCE instance, int stringId);
    // WM_INITMENUPOPUP: every item greyed or not by its kind, the checkable ones checked as checked says.
    void Update(const CommandGate& gate, const std::function<bool(int id)>& checked) const;
    HACCEL Keys() const { return m_keys; }
    // The pop-up of a submenu item (File > "Recent Files"); nullptr before Build.
    HMENU Submenu(int id) const;

private:
    struct Place {
        HMENU menu;
        UINT position;
    };

    HMENU m_bar = nullptr;
    HACCEL m_keys = nullptr;
    std::map<int, Place> m_submenus; // a submenu's item has no command id of its own: where it sits
};

} // namespace fenro
