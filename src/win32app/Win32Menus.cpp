/*
 * Completes the window's menu bar from MenuTable and builds its accelerator table. Build finds the
 * File, Tools and Device pop-ups by their titles, gives those titles mnemonics, appends the table
 * items the resource does not already hold, and merges the table's shortcuts with the resource's
 * keys. Build must run once the window has its menu bar and before Submenu or Update are used.
 * Update then greys and checks the items whenever a pop-up opens, using the submenu positions
 * Build recorded, and the destructor frees the accelerator table Build created.
 */
#include "win32app/Win32Menus.h"

#include "commands/CommandGate.h"
#include "commands/CommandId.h"
#include "win32app/AcceleratorKey.h"
#include "win32app/WideText.h"
#include "win32app/WindowTexts.h"

#include "resource.h"

#include <string>
#include <vector>

namespace fenro {

namespace {

std::wstring MenuText(HMENU menu, UINT position) {
    // The buffer starts zeroed, so a failed call gives an empty text; longer titles are cut to fit
    // 128 characters.
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

bool Holds(HMENU menu, int id) {
    // GetMenuState returns -1 only when no item with this command id is found.
    return GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) != static_cast<UINT>(-1);
}

} // namespace

Win32Menus::~Win32Menus() {
    if (m_keys != nullptr) {
        DestroyAcceleratorTable(m_keys);
    }
}

void Win32Menus::Build(HWND window, HINSTANCE instance, int keysId) {
    m_bar = GetMenu(window);
    std::map<MenuItem::Popup, HMENU> popups;
    for (const auto popup : {MenuItem::Popup::File, MenuItem::Popup::Tools, MenuItem::Popup::Device}) {
        const std::wstring title = WideText::FromUtf8(MenuTable::Title(popup));
        for (int i = 0; i < GetMenuItemCount(m_bar); ++i) {
            const auto position = static_cast<UINT>(i);
            // Titles are compared as plain text; a bar entry whose text differs from the table's
            // title gets no mnemonic and none of that pop-up's table items.
            if (MenuText(m_bar, position) != title) {
                continue;
            }
            // Alt and the first letter open it; F, T and D are distinct.
            HMENU menu = GetSubMenu(m_bar, i);
            const std::wstring shown = L"&" + title;
            // The same pop-up handle is passed back, so the entry keeps its items while only its
            // text changes.
            ModifyMenuW(m_bar, position, MF_BYPOSITION | MF_POPUP | MF_STRING,
                        reinterpret_cast<UINT_PTR>(menu), shown.c_str());
            popups[popup] = menu;
        }
    }

    std::vector<ACCEL> keys;
    if (HACCEL resource = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(keysId))) {
        // The first call, with no buffer, gives the number of entries; the second copies them, so
        // the resource's keys come first and the table's keys follow.
        keys.resize(static_cast<std::size_t>(CopyAcceleratorTableW(resource, nullptr, 0)));
        CopyAcceleratorTableW(resource, keys.data(), static_cast<int>(keys.size()));
    }
    // An item's keys are collected before the check below, so even items already in the resource
    // get their shortcuts into the accelerator table.
    for (const MenuItem& item : MenuTable::Items()) {
        const auto found = popups.find(item.popup);
        if (found == popups.end()) {
            continue; // the window's own menu: the system menu's About entry
        }
        HMENU menu = found->second;
        for (const AcceleratorKey& key : item.shortcut != nullptr ? AcceleratorKey::ParseAll(item.shortcut)
                                                                  : std::vector<AcceleratorKey>()) {
            // E.g. a shortcut with control and shift gives FVIRTKEY | FCONTROL | FSHIFT, the key's
            // virtual-key code, and the item's id as the command WM_COMMAND will carry.
            const BYTE modifiers =
                (key.control ? FCONTROL : 0) | (key.shift ? FSHIFT : 0) | (key.alt ? FALT : 0);
            keys.push_back(
                {static_cast<BYTE>(FVIRTKEY | modifiers), key.virtualKey, static_cast<WORD>(item.id)});
        }
        // Submenu items have no command id that Holds could find, so they skip this check and are
        // appended.
        if (item.type != MenuItem::Type::Submenu && Holds(menu, item.id)) {
            continue; // an original item: the resource has it
        }
        if (item.separatorBefore) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        }
        std::wstring text = WideText::FromUtf8(WindowTexts::Tr(item.context, item.text));
        if (item.type == MenuItem::Type::Submenu) {
            HMENU submenu = CreatePopupMenu(); // its entries are the window's own (the recent files)
            // The position is read before the append, so it is the index the new entry takes at
            // the menu's end; Submenu and Update find the entry by it.
            m_submenus[item.id] = {menu, static_cast<UINT>(GetMenuItemCount(menu))};
            AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu), text.c_str());
            continue;
        }
        if (item.shortcut != nullptr) {
            // The tab separates the item text from the shown key, which the menu draws in its own
            // column.
            text += L"\t" + WideText::FromUtf8(AcceleratorKey::Shown(item.shortcut));
        }
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.id), text.c_str());
    }
    m_keys = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
    // The titles changed, so the bar is drawn again.
    DrawMenuBar(window);
}

void Win32Menus::AddAboutEntry(HWND window, HINSTANCE instance, int stringId) {
    HMENU system = GetSystemMenu(window, FALSE);
    if (system == nullptr) {
        return;
    }
    wchar_t text[128] = {};
    // A missing or empty string leaves the system menu untouched, without even the separator.
    if (LoadStringW(instance, static_cast<UINT>(stringId), text, 128) <= 0 || text[0] == L'\0') {
        return;
    }
    AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(system, MF_STRING, IDM_ABOUTBOX, text);
}

HMENU Win32Menus::Submenu(int id) const {
    const auto found = m_submenus.find(id);
    // The recorded place gives the pop-up made in Build; an id never recorded gives nullptr.
    return found == m_submenus.end()
               ? nullptr
               : GetSubMenu(found->second.menu, static_cast<int>(found->second.position));
}

void Win32Menus::Update(const CommandGate& gate, const std::function<bool(int id)>& checked) const {
    for (const MenuItem& item : MenuTable::Items()) {
        // The gate decides by the item's kind; a submenu entry, having no command id, is enabled
        // or greyed by the place Build recorded.
        const UINT enabled = gate.Allows(item.kind) ? MF_ENABLED : MF_GRAYED;
        if (item.type == MenuItem::Type::Submenu) {
            if (const auto found = m_submenus.find(item.id); found != m_submenus.end()) {
                EnableMenuItem(found->second.menu, found->second.position, MF_BYPOSITION | enabled);
            }
            continue;
        }
        // Items of the window's own menu are not on the bar, so there is nothing there to grey or
        // check.
        if (item.popup == MenuItem::Popup::Window) {
            continue;
        }
        // By command id, so the item is found in whichever pop-up of the bar holds it.
        EnableMenuItem(m_bar, static_cast<UINT>(item.id), MF_BYCOMMAND | enabled);
        if (item.type == MenuItem::Type::Checkable) {
            CheckMenuItem(m_bar, static_cast<UINT>(item.id),
                          MF_BYCOMMAND | (checked(item.id) ? MF_CHECKED : MF_UNCHECKED));
        }
    }
}

} // namespace fenro
