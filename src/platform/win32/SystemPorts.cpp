#include "platform/SystemPorts.h"

#include "platform/win32/Win32Text.h"

namespace fenro {

std::vector<std::string> SystemPortNames(const std::string& /*root*/) {
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (::RegOpenKeyW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", &key) != ERROR_SUCCESS) {
        return names;
    }
    // Each value's name serves only to read its data, the port's name. A name or data that does not fit
    // its 128-unit buffer ends the list, as does any other error.
    for (DWORD index = 0;; ++index) {
        wchar_t valueName[128];
        DWORD nameLength = 128;
        if (::RegEnumValueW(key, index, valueName, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        wchar_t data[64] = {};
        DWORD dataLength = 128;
        if (::RegQueryValueExW(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(data),
                               &dataLength) != ERROR_SUCCESS) {
            break;
        }
        data[63] = L'\0';
        names.push_back(win32::Utf8(data));
    }
    ::RegCloseKey(key);
    return names;
}

} // namespace fenro
