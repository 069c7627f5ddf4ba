#include "platform/PortDetails.h"

#include "platform/win32/Win32Text.h"

#include <setupapi.h>

#include <filesystem>

namespace fenro {

namespace {

// The "Ports" device class: every COM port's device, whatever its driver.
constexpr GUID kPortsClass = {0x4d36e978, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};

// The PortName value of a device's hardware key: "COM7".
std::wstring PortNameOf(HDEVINFO devices, SP_DEVINFO_DATA& device) {
    const HKEY key = ::SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == INVALID_HANDLE_VALUE) {
        return {};
    }
    wchar_t name[64] = {};
    DWORD length = sizeof name - sizeof(wchar_t);
    const bool read = ::RegQueryValueExW(key, L"PortName", nullptr, nullptr, reinterpret_cast<BYTE*>(name),
                                         &length) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    return read ? std::wstring(name) : std::wstring();
}

} // namespace

// On Windows the entry's name is the port ("COM7", the last part of ttyDir) and SetupAPI gives the
// device's friendly name, "USB Serial Port (COM7)", shown as the product.
PortDetails PortDetails::Read(const std::string& ttyDir) {
    PortDetails details;
    const std::wstring port = win32::Wide(ttyDir.substr(ttyDir.find_last_of("/\\") + 1));
    const HDEVINFO devices = ::SetupDiGetClassDevsW(&kPortsClass, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE) {
        return details;
    }
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; ::SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        if (PortNameOf(devices, device) != port) {
            continue;
        }
        wchar_t name[256] = {};
        if (::SetupDiGetDeviceRegistryPropertyW(devices, &device, SPDRP_FRIENDLYNAME, nullptr,
                                                reinterpret_cast<BYTE*>(name), sizeof name - sizeof(wchar_t),
                                                nullptr)) {
            details.product = win32::Utf8(name);
        }
        break;
    }
    ::SetupDiDestroyDeviceInfoList(devices);
    return details;
}

} // namespace fenro
