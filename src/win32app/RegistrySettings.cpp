/*
 * Reads and writes the per-user settings under kKey. Booleans are stored as DWORDs, texts as
 * REG_SZ and lists as REG_MULTI_SZ, with UTF-8 converted to UTF-16. A failed read returns the
 * fallback or an empty value, and a failed write is dropped.
 */
#include "win32app/RegistrySettings.h"

#include "win32app/WideText.h"
#include "win32app/WindowsApi.h"

#include <algorithm>

namespace fenro {

namespace {

// The value as stored (its characters, NULs included), when it has this type.
std::wstring LoadWide(const wchar_t* name, DWORD flags) {
    // A first call without a buffer gets the value's size in bytes.
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, RegistrySettings::kKey, name, flags, nullptr, nullptr, &size) !=
            ERROR_SUCCESS ||
        size == 0) {
        return {};
    }
    // One extra character of room is added on top of the reported size; for example, 10 bytes make
    // 6 characters.
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, RegistrySettings::kKey, name, flags, nullptr, value.data(), &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    // The size returned in bytes includes the value's terminating NUL or NULs.
    value.resize(size / sizeof(wchar_t));
    return value;
}

void SaveValue(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    // This opens the key, creating it when it is missing.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, RegistrySettings::kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

} // namespace

bool RegistrySettings::Load(const wchar_t* name, bool fallback) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS) {
        return fallback;
    }
    // Any nonzero DWORD reads as true.
    return value != 0;
}

void RegistrySettings::Save(const wchar_t* name, bool on) {
    const DWORD value = on ? 1 : 0;
    SaveValue(name, REG_DWORD, &value, sizeof value);
}

std::string RegistrySettings::LoadText(const wchar_t* name) {
    const std::wstring value = LoadWide(name, RRF_RT_REG_SZ);
    return WideText::ToUtf8(value.c_str()); // up to its NUL
}

void RegistrySettings::SaveText(const wchar_t* name, const std::string& text) {
    const std::wstring value = WideText::FromUtf8(text);
    // The size counts the terminating NUL, as REG_SZ data needs it.
    SaveValue(name, REG_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

std::vector<std::string> RegistrySettings::LoadList(const wchar_t* name) {
    const std::wstring value = LoadWide(name, RRF_RT_REG_MULTI_SZ);
    std::vector<std::string> texts;
    for (std::size_t start = 0; start < value.size();) {
        // Splitting at each NUL and skipping empty pieces means the list's closing double NUL adds
        // no entry.
        const std::size_t end = std::min(value.find(L'\0', start), value.size());
        if (end > start) {
            texts.push_back(WideText::ToUtf8(std::wstring_view(value).substr(start, end - start)));
        }
        start = end + 1;
    }
    return texts;
}

void RegistrySettings::SaveList(const wchar_t* name, const std::vector<std::string>& texts) {
    std::wstring value;
    for (const std::string& text : texts) {
        // Empty texts are skipped because an empty string would end a REG_MULTI_SZ early.
        if (!text.empty()) {
            value += WideText::FromUtf8(text);
            value.push_back(L'\0');
        }
    }
    // This NUL closes the list; an empty list is stored as a single NUL.
    value.push_back(L'\0');
    SaveValue(name, REG_MULTI_SZ, value.data(), static_cast<DWORD>(value.size() * sizeof(wchar_t)));
}

} // namespace fenro
