#pragma once

namespace fenro {

// The window's settings of its additions (the Tools menu's checked items) under HKEY_CURRENT_USER
// "Software\Fenro", one DWORD value each (0 or 1). Never the port or the ROM type: those last one run.
class RegistrySettings {
public:
    static constexpr const wchar_t* kKey = L"Software\\Fenro";

    // fallback when the value is missing or is not a DWORD.
    static bool Load(const wchar_t* name, bool fallback);
    // A setting that cannot be written is kept for this run only.
    static void Save(const wchar_t* name, bool on);
};

} // namespace fenro
