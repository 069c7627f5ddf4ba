#pragma once

#include <string>
#include <vector>

namespace fenro {

// The window's settings of its additions under HKEY_CURRENT_USER "Software\Fenro": the Tools menu's
// checked items (a DWORD each, 0 or 1), the recent files (a REG_MULTI_SZ), the file choosers' last folder
// and filter (REG_SZ). Never the port or the ROM type: those last one run. Texts are UTF-8 here.
class RegistrySettings {
public:
    static constexpr const wchar_t* kKey = L"Software\\Fenro";

    // fallback when the value is missing or is not a DWORD.
    static bool Load(const wchar_t* name, bool fallback);
    // A setting that cannot be written is kept for this run only.
    static void Save(const wchar_t* name, bool on);

    // Empty when the value is missing or is not a string.
    static std::string LoadText(const wchar_t* name);
    static void SaveText(const wchar_t* name, const std::string& text);
    // Empty when the value is missing or is not a list of strings; empty strings are dropped.
    static std::vector<std::string> LoadList(const wchar_t* name);
    static void SaveList(const wchar_t* name, const std::vector<std::string>& texts);
};

} // namespace fenro
