#include "serial/PortList.h"

#include <utility>

// Placeholder until port discovery lands.
namespace fenro {
PortList::PortList(std::string sysfsRoot, std::string extraPorts)
    : m_sysfsRoot(std::move(sysfsRoot)), m_extraPorts(std::move(extraPorts)) {}
PortList::PortList() = default;
void PortList::Scan() {}
} // namespace fenro
