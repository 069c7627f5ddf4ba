#pragma once

#include <string>
#include <string_view>

namespace fenro {

// The core speaks UTF-8, the window's system calls UTF-16.
class WideText {
public:
    // Embedded NULs are kept (a file dialog's filter list is one string of several).
    static std::wstring FromUtf8(std::string_view text);
    static std::string ToUtf8(std::wstring_view text);
};

} // namespace fenro
