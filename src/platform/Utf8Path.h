#pragma once

#include <filesystem>
#include <string>

namespace fenro {

// The program keeps paths as UTF-8 text; std::filesystem takes them as such only through char8_t, or a
// Cyrillic file name would go through the ANSI code page on Windows.
inline std::filesystem::path Utf8Path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8String(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace fenro
