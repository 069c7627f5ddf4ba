#include "serial/PortList.h"

#include "serial/SerialLink.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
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

PortList::PortList(std::string sysfsRoot, std::string extraPorts, std::string givenPort)
    : m_sysfsRoot(std::move(sysfsRoot)), m_extraPorts(std::move(extraPorts)),
      m_givenPort(std::move(givenPort)) {}

PortList::PortList() : PortList("/sys/class/tty", "") {
    if (const char* extra = std::getenv("FENRO_EXTRA_PORTS")) {
        m_extraPorts = extra;
    }
}

void PortList::Scan() {
    m_names.clear();
    m_ttys.clear();
    m_details.clear();
    m_warnings.clear();

    std::vector<std::string> listed; // the devices behind the entries so far, to find repeats
    if (!m_givenPort.empty()) {
        std::error_code error;
        const std::filesystem::path device =
            std::filesystem::canonical(SerialLink::PortPath(m_givenPort), error);
        Add(m_givenPort, error ? std::string() : device.filename().string());
        if (!error) {
            listed.push_back(device.string());
        }
    }
    // A virtual port such as a pseudo-terminal appears in no system list, so the user's own entries come
    // first.
    const std::size_t firstExtra = m_names.size();
    AddExtraPorts(listed);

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
    // The system list ends at the first name that does not fit.
    for (const std::string& name : devices) {
        if (static_cast<int>(name.size()) > kMaxNameLength) {
            break;
        }
        // An extra entry that names this port (by name, path or link) already stands for it.
        const auto extra =
            std::find(m_ttys.begin() + static_cast<std::ptrdiff_t>(firstExtra), m_ttys.end(), name);
        if (extra != m_ttys.end()) {
            const std::string& entry = m_names[static_cast<std::size_t>(extra - m_ttys.begin())];
            m_warnings.push_back("FENRO_EXTRA_PORTS: \"" + entry + "\" is the system port " + name +
                                 ", listed once");
            continue;
        }
        if (Count() == kMaxEntries) {
            m_warnings.push_back("port list: skipped \"" + name + "\": past the 16-entry limit");
            continue;
        }
        Add(name, name);
    }

    for (const std::string& warning : m_warnings) {
        std::fprintf(stderr, "%s\n", warning.c_str());
    }
}

void PortList::AddExtraPorts(std::vector<std::string>& listed) {
    std::string_view extra = m_extraPorts;
    while (!extra.empty()) {
        const std::size_t colon = extra.find(':');
        const std::string entry(extra.substr(0, colon));
        extra.remove_prefix(colon == std::string_view::npos ? extra.size() : colon + 1);
        if (entry.empty()) {
            continue; // a doubled or trailing colon
        }
        const auto skip = [this, &entry](const char* why) {
            m_warnings.push_back("FENRO_EXTRA_PORTS: skipped \"" + entry + "\": " + why);
        };
        const std::string path = SerialLink::PortPath(entry);
        if (path.size() >= PATH_MAX) {
            skip("longer than a path may be");
            continue;
        }
        std::error_code error;
        const std::filesystem::path device = std::filesystem::canonical(path, error);
        if (error) {
            skip("no such port");
            continue;
        }
        if (std::find(listed.begin(), listed.end(), device.string()) != listed.end()) {
            skip("listed twice");
            continue;
        }
        if (Count() == kMaxEntries) {
            skip("past the 16-entry limit");
            continue;
        }
        listed.push_back(device.string());
        Add(entry, device.filename().string());
    }
}

void PortList::Add(const std::string& name, const std::string& ttyName) {
    m_names.push_back(name);
    m_ttys.push_back(ttyName);
    m_details.push_back(ttyName.empty()
                            ? PortDetails{}
                            : PortDetails::Read((std::filesystem::path(m_sysfsRoot) / ttyName).string()));
}

std::string PortList::Description(int index) const {
    const std::string details = m_details.at(static_cast<std::size_t>(index)).Describe();
    const std::string& name = m_names.at(static_cast<std::size_t>(index));
    return details.empty() ? name : name + "  " + details;
}

} // namespace fenro
