#include "platform/PortDetails.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fenro {

namespace {

namespace fs = std::filesystem;

// The first line of a sysfs attribute, without surrounding blanks; empty when there is none.
std::string Attribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) {
        return {};
    }
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

PortDetails PortDetails::Read(const std::string& ttyDir) {
    PortDetails details;
    std::error_code error;
    const fs::path device = fs::canonical(fs::path(ttyDir) / "device", error);
    if (error) {
        return details;
    }
    const fs::path driver = fs::canonical(device / "driver", error);
    if (!error) {
        details.driver = driver.filename().string();
    }
    // A USB adapter's tty hangs below its interface, which hangs below the USB device with the ids and
    // strings: a port of a usb-serial driver two levels down, an ACM interface one.
    fs::path node = device;
    for (int level = 0; level < 4 && node.has_relative_path(); ++level, node = node.parent_path()) {
        if (fs::exists(node / "idVendor", error)) {
            const std::string vendor = Attribute(node / "idVendor");
            const std::string product = Attribute(node / "idProduct");
            if (!vendor.empty() && !product.empty()) {
                details.usbId = vendor + ":" + product;
            }
            details.manufacturer = Attribute(node / "manufacturer");
            details.product = Attribute(node / "product");
            details.serial = Attribute(node / "serial");
            break;
        }
    }
    return details;
}

} // namespace fenro
