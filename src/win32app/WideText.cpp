/*
 * Converts between UTF-8 and UTF-16 with the system calls, and reads a window's text.
 */
#include "win32app/WideText.h"

#include "win32app/WindowsApi.h"

namespace fenro {

std::wstring WideText::FromUtf8(std::string_view text) {
    // Empty input returns at once, since the system calls treat a zero length as a failure.
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    // A first call without a buffer measures the result. Because the length is passed explicitly,
    // no NUL is added and embedded NULs are kept.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string WideText::ToUtf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring WideText::OfWindow(HWND window) {
    // One character more than the text's length leaves room for the NUL, and the resize keeps only
    // the characters copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace fenro
