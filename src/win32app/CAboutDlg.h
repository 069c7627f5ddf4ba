#pragma once

#include "win32app/WindowsApi.h"

namespace fenro {

// The About box, template 100: its "ОК", Enter, Escape and close button end it.
class CAboutDlg {
public:
    static void DoModal(HINSTANCE instance, HWND owner);
};

} // namespace fenro
