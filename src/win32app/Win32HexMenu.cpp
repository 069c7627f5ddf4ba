/*
 * Builds the hex view's popup menu and its accelerator table from the shared menu table, taking
 * only the items of the HexView popup and its Transform submenu. Build walks the table in order,
 * so the Submenu item must come before the Transform items it holds. Keys gives each shortcut the
 * item's id as its command, so a key runs the same WM_COMMAND as the menu item.
 */
#include "win32app/Win32HexMenu.h"

#include "commands/MenuTable.h"
#include "win32app/AcceleratorKey.h"
#include "win32app/WideText.h"
#include "win32app/WindowTexts.h"

#include <string>
#include <vector>

namespace fenro {

HMENU Win32HexMenu::Build(const std::function<bool(int id)>& enabled,
                          const std::function<bool(int id)>& checked) {
    HMENU menu = CreatePopupMenu();
    HMENU transform = nullptr;
    for (const MenuItem& item : MenuTable::Items()) {
        if (item.popup != MenuItem::Popup::HexView && item.popup != MenuItem::Popup::Transform) {
            continue;
        }
        // A Transform item met before any Submenu item has no popup to go into yet and is left
        // out.
        HMENU into = item.popup == MenuItem::Popup::Transform ? transform : menu;
        if (into == nullptr) {
            continue;
        }
        if (item.separatorBefore) {
            AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
        }
        std::wstring text = WideText::FromUtf8(WindowTexts::Tr(item.context, item.text));
        // Only Checkable items ever get a check mark; every other item is just enabled or greyed.
        const UINT state = (enabled(item.id) ? MF_ENABLED : MF_GRAYED) |
                           (item.type == MenuItem::Type::Checkable && checked(item.id) ? MF_CHECKED : 0);
        if (item.type == MenuItem::Type::Submenu) {
            // The new popup becomes the target of the Transform items that follow, and the submenu
            // entry gets no key text.
            transform = CreatePopupMenu();
            AppendMenuW(into, MF_POPUP | MF_STRING | state, reinterpret_cast<UINT_PTR>(transform),
                        text.c_str());
            continue;
        }
        if (item.shortcut != nullptr) {
            // Win32 menus right-align the text after a tab, which puts the key beside the item.
            text += L"\t" + WideText::FromUtf8(AcceleratorKey::Shown(item.shortcut));
        }
        AppendMenuW(into, MF_STRING | state, static_cast<UINT_PTR>(item.id), text.c_str());
    }
    return menu;
}

HACCEL Win32HexMenu::Keys() {
    std::vector<ACCEL> keys;
    for (const MenuItem& item : MenuTable::Items()) {
        if ((item.popup != MenuItem::Popup::HexView && item.popup != MenuItem::Popup::Transform) ||
            item.shortcut == nullptr) {
            continue;
        }
        // One shortcut string may give several keys, and each one becomes its own ACCEL entry with
        // the same id.
        for (const AcceleratorKey& key : AcceleratorKey::ParseAll(item.shortcut)) {
            const BYTE modifiers =
                (key.control ? FCONTROL : 0) | (key.shift ? FSHIFT : 0) | (key.alt ? FALT : 0);
            keys.push_back(
                {static_cast<BYTE>(FVIRTKEY | modifiers), key.virtualKey, static_cast<WORD>(item.id)});
        }
    }
    return CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

} // namespace fenro
