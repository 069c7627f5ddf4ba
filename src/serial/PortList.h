#pragma once

#include <string>
#include <vector>

namespace fenro {

// The serial ports the user can choose from: first the entries of FENRO_EXTRA_PORTS, then the tty devices
// under /sys/class/tty that have a driver (leaving out 8250-family ports with no UART behind them), in
// natural name order. At most 16 entries of at most 63 characters; the list ends at the first entry that
// does not fit.
class PortList {
public:
    static constexpr int kMaxEntries = 16;
    static constexpr int kMaxNameLength = 63;

    // sysfsRoot and extraPorts are injected so tests can use a fake tree; the program passes
    // "/sys/class/tty" and the value of FENRO_EXTRA_PORTS (empty when unset).
    PortList(std::string sysfsRoot, std::string extraPorts);
    PortList();

    void Scan();
    int Count() const { return static_cast<int>(m_names.size()); }
    const std::vector<std::string>& Names() const { return m_names; }

private:
    std::string m_sysfsRoot;
    std::string m_extraPorts;
    std::vector<std::string> m_names;
};

} // namespace fenro
