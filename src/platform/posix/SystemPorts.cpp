#include "platform/SystemPorts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace fenro {

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Natural order: runs of digits compare by value, so ttyUSB2 comes before ttyUSB10.
bool NaturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && IsDigit(a[endA])) {
                ++endA;
            }
            while (endB < b.size() && IsDigit(b[endB])) {
                ++endB;
            }
            std::string_view numA = a.substr(i, endA - i);
            std::string_view numB = b.substr(j, endB - j);
            numA.remove_prefix(std::min(numA.find_first_not_of('0'), numA.size()));
            numB.remove_prefix(std::min(numB.find_first_not_of('0'), numB.size()));
            if (numA.size() != numB.size()) {
                return numA.size() < numB.size();
            }
            if (numA != numB) {
                return numA < numB;
            }
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j]) {
                return a[i] < b[j];
            }
            ++i;
            ++j;
        }
    }
    if ((a.size() - i) != (b.size() - j)) {
        return (a.size() - i) < (b.size() - j);
    }
    return a < b; // equal by value ("ttyS01" and "ttyS1"): keep a fixed order
}

// A serial-core port (8250 family and alike) whose UART type is unknown (PORT_UNKNOWN, 0) has no UART
// behind it: the kernel registers ttyS0..ttyS31 whether or not the hardware exists. The same value that
// TIOCGSERIAL reports is in the device's sysfs "type" attribute, which can be read without opening the
// port (opening one toggles DTR, which resets many boards). Ports without the attribute (USB adapters,
// ACM devices) are not serial-core ports and are kept.
bool HasNoUart(const std::filesystem::path& device) {
    std::ifstream typeFile(device / "type");
    if (!typeFile) {
        return false;
    }
    long type = -1;
    typeFile >> type;
    return typeFile && type == 0;
}

} // namespace

std::vector<std::string> SystemPortNames(const std::string& root) {
    // The tty devices that have a device driver: virtual consoles, ptmx and the like have none.
    std::vector<std::string> devices;
    std::error_code error;
    for (std::filesystem::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path device = it->path();
        std::error_code existsError;
        if (!std::filesystem::exists(device / "device" / "driver", existsError) || HasNoUart(device)) {
            continue;
        }
        devices.push_back(device.filename().string());
    }
    std::sort(devices.begin(), devices.end(), NaturalLess);
    return devices;
}

} // namespace fenro
