#pragma once

#include <string>
#include <vector>

namespace fenro {

// The serial ports the system knows, in the order the port list shows them. POSIX: the tty devices under
// root (/sys/class/tty) that have a device driver, leaving out 8250-family ports with no UART behind
// them, in natural name order (ttyUSB2 before ttyUSB10). Windows: the data of the values of
// HKLM\HARDWARE\DEVICEMAP\SERIALCOMM in the registry's order, ending at the first value whose name or data
// does not fit its 128-unit buffer (root is not used). No limit on the count: the list sets its own.
std::vector<std::string> SystemPortNames(const std::string& root);

} // namespace fenro
