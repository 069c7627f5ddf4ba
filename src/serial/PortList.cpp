#include "serial/PortList.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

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

PortList::PortList(std::string sysfsRoot, std::string extraPorts)
    : m_sysfsRoot(std::move(sysfsRoot)), m_extraPorts(std::move(extraPorts)) {}

PortList::PortList() : PortList("/sys/class/tty", "") {
    if (const char* extra = std::getenv("FENRO_EXTRA_PORTS")) {
        m_extraPorts = extra;
    }
}

void PortList::Scan() {
    m_names.clear();

    // A virtual port such as a pseudo-terminal appears in no system list, so the user's own entries come
    // first. Empty entries (a doubled or trailing colon) are skipped.
    std::vector<std::string> candidates;
    std::string_view extra = m_extraPorts;
    while (!extra.empty()) {
        const std::size_t colon = extra.find(':');
        const std::string_view entry = extra.substr(0, colon);
        if (!entry.empty()) {
            candidates.emplace_back(entry);
        }
        if (colon == std::string_view::npos) {
            break;
        }
        extra.remove_prefix(colon + 1);
    }

    // Then the tty devices that have a device driver: virtual consoles, ptmx and the like have none.
    std::vector<std::string> devices;
    std::error_code error;
    for (std::filesystem::directory_iterator it(m_sysfsRoot, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path device = it->path();
        std::error_code existsError;
        if (!std::filesystem::exists(device / "device" / "driver", existsError) || HasNoUart(device)) {
            continue;
        }
        devices.push_back(device.filename().string());
    }
    std::sort(devices.begin(), devices.end(), NaturalLess);
    candidates.insert(candidates.end(), devices.begin(), devices.end());

    // The list ends at the first entry that does not fit.
    for (const std::string& name : candidates) {
        if (static_cast<int>(m_names.size()) == kMaxEntries ||
            static_cast<int>(name.size()) > kMaxNameLength) {
            break;
        }
        m_names.push_back(name);
    }
}

} // namespace fenro
