#pragma once

#include "win32app/WindowsApi.h"

#include <functional>

namespace fenro {

// The hex view's context menu and keys as the menu table gives them (the HexView popup and its Transform
// submenu), with the keys shown beside the items.
class Win32HexMenu {
public:
    // A fresh menu: each item greyed unless enabled(id), the checkable ones checked as checked(id) says.
    static HMENU Build(const std::function<bool(int id)>& enabled,
                       const std::function<bool(int id)>& checked);
    // The items' keys, for while the view has the focus; the caller destroys the table.
    static HACCEL Keys();
};

} // namespace fenro
