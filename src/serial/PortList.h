#pragma once

#include "platform/PortDetails.h"

#include <string>
#include <vector>

namespace fenro {

// The serial ports the user can choose from: first a port given by name (the command line's), then the
// entries of FENRO_EXTRA_PORTS, then the tty devices under /sys/class/tty that have a driver (leaving out
// 8250-family ports with no UART behind them), in natural name order. At most 16 entries in all. A system
// name is at most 63 characters and the list ends at the first that does not fit; an extra entry may be a
// whole path (a /dev/serial/by-id link is about 90 characters), and one that does not exist, is too long
// for a path or repeats an earlier one is skipped with a warning on standard error. A system port that an
// extra entry names already is listed once, as that entry, with a warning; every entry or system port left
// out by the 16-entry limit is named in a warning.
class PortList {
public:
    static constexpr int kMaxEntries = 16;
    static constexpr int kMaxNameLength = 63;

    // sysfsRoot and extraPorts are injected so tests can use a fake tree; the program passes
    // "/sys/class/tty" and the value of FENRO_EXTRA_PORTS (empty when unset). givenPort (empty: none) is
    // listed first as it is: the user named it, and if it cannot be opened the connection says so.
    PortList(std::string sysfsRoot, std::string extraPorts, std::string givenPort = {});
    PortList();

    void Scan();
    int Count() const { return static_cast<int>(m_names.size()); }
    const std::vector<std::string>& Names() const { return m_names; }
    // What sysfs knows of each entry, in the order of Names().
    const std::vector<PortDetails>& Details() const { return m_details; }
    // Entry i with its details: "ttyUSB0  ftdi_sio  0403:6001  FTDI FT232R USB UART  A50285BI".
    std::string Description(int index) const;
    // The warnings of the last scan, one line each, as printed on standard error.
    const std::vector<std::string>& Warnings() const { return m_warnings; }

private:
    // listed: the devices behind the entries so far; those of the extra entries are added.
    void AddExtraPorts(std::vector<std::string>& listed);
    void Add(const std::string& name, const std::string& ttyName);

    std::string m_sysfsRoot;
    std::string m_extraPorts;
    std::string m_givenPort;
    std::vector<std::string> m_names;
    std::vector<std::string> m_ttys; // the tty device behind each entry, empty when unknown
    std::vector<PortDetails> m_details;
    std::vector<std::string> m_warnings;
};

} // namespace fenro
