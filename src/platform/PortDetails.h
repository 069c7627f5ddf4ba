#pragma once

#include <string>

namespace fenro {

// What sysfs knows of one port, so the user can tell adapters apart. Empty fields are unknown.
struct PortDetails {
    std::string driver;       // "ftdi_sio", "cdc_acm", "serial8250"
    std::string usbId;        // vendor:product, "0403:6001"
    std::string manufacturer; // "FTDI"
    std::string product;      // "FT232R USB UART"
    std::string serial;       // "A50285BI"

    // Reads the details of the tty device ttyDir (an entry of /sys/class/tty); all empty if it has none.
    static PortDetails Read(const std::string& ttyDir);
    // The known fields, two spaces apart: "ftdi_sio  0403:6001  FTDI FT232R USB UART  A50285BI".
    std::string Describe() const;
};

} // namespace fenro
