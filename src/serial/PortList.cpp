/*
 * Rebuilds the selectable ports on each Scan, keeping names, tty names and sysfs details in
 * parallel vectors so that index i means the same entry in each. Entries are added in order: the
 * given port, the colon-separated extra entries, then the system names. The canonical device paths
 * added so far are collected to catch repeats. System names are matched against the extra entries'
 * tty names. Each warning is kept for Warnings() and printed after the scan.
 */
#include "serial/PortList.h"

#include "platform/SystemPorts.h"
#include "serial/SerialLink.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace fenro {

// Only stores its inputs; nothing is listed until Scan is called.
PortList::PortList(std::string sysfsRoot, std::string extraPorts, std::string givenPort)
    : m_sysfsRoot(std::move(sysfsRoot)), m_extraPorts(std::move(extraPorts)),
      m_givenPort(std::move(givenPort)) {}

// Lists nothing given by name. The extra entries come from the environment when the variable is
// set, and are empty otherwise.
PortList::PortList() : PortList("/sys/class/tty", "") {
    if (const char* extra = std::getenv("FENRO_EXTRA_PORTS")) {
        m_extraPorts = extra;
    }
}

void PortList::Scan() {
    // All four vectors are cleared together so they stay parallel and hold only this scan's
    // entries and warnings.
    m_names.clear();
    m_ttys.clear();
    m_details.clear();
    m_warnings.clear();

    std::vector<std::string> listed; // the devices behind the entries so far, to find repeats
    if (!m_givenPort.empty()) {
        std::error_code error;
        // If the path does not resolve, the given port is still listed with an empty tty name and
        // no details, and it adds nothing to listed.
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

    // The system list ends at the first name that does not fit.
    for (const std::string& name : SystemPortNames(m_sysfsRoot)) {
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
        // A full list does not end the loop, so each system port that is left out gets its own
        // warning.
        if (Count() == kMaxEntries) {
            m_warnings.push_back("port list: skipped \"" + name + "\": past the 16-entry limit");
            continue;
        }
        // A system port is shown by its tty name and looked up by it.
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
        // The prefix is removed before any check, so every continue below still moves on.
        // "ttyS5::/dev/pts/3" gives "ttyS5", an empty entry, then "/dev/pts/3".
        extra.remove_prefix(colon == std::string_view::npos ? extra.size() : colon + 1);
        if (entry.empty()) {
            continue; // a doubled or trailing colon
        }
        const auto skip = [this, &entry](const char* why) {
            m_warnings.push_back("FENRO_EXTRA_PORTS: skipped \"" + entry + "\": " + why);
        };
        const std::string path = SerialLink::PortPath(entry);
        // Checked before the path is resolved, against the platform's PATH_MAX.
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
        // Repeats are compared by resolved path, so two spellings of one device, such as a link
        // and its target, count as the same.
        if (std::find(listed.begin(), listed.end(), device.string()) != listed.end()) {
            skip("listed twice");
            continue;
        }
        // The limit is checked last, so this warning names only entries that were otherwise valid.
        if (Count() == kMaxEntries) {
            skip("past the 16-entry limit");
            continue;
        }
        listed.push_back(device.string());
        // The entry is shown as the user wrote it, while its tty name is the resolved device's
        // file name.
        Add(entry, device.filename().string());
    }
}

void PortList::Add(const std::string& name, const std::string& ttyName) {
    m_names.push_back(name);
    m_ttys.push_back(ttyName);
    // An empty tty name means no sysfs entry to read, so the details stay default.
    m_details.push_back(ttyName.empty()
                            ? PortDetails{}
                            : PortDetails::Read((std::filesystem::path(m_sysfsRoot) / ttyName).string()));
}

std::string PortList::Description(int index) const {
    // at() throws std::out_of_range for an index outside the list. Without details the name is
    // returned alone; otherwise two spaces separate it from them.
    const std::string details = m_details.at(static_cast<std::size_t>(index)).Describe();
    const std::string& name = m_names.at(static_cast<std::size_t>(index));
    return details.empty() ? name : name + "  " + details;
}

} // namespace fenro
