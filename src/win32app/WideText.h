#pragma once

#include "win32app/WindowsApi.h"

#include <string>
#include <string_view>

namespace fenro {

// The core speaks UTF-8, the window's system calls UTF-16.
class WideText {
public:
    // Embedded NULs are kept (a file dialog's filter list is one string of several).
    static std::wstring FromUtf8(std::string_view text);
    static std::string ToUtf8(std::wstring_view text);
    // A window's text (an edit control's contents, a static's label) of this process.
    static std::wstring OfWindow(HWND window);
};

} // namespace fenro
