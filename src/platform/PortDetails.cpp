/*
 * Builds a port's one-line description from its known fields, skipping empty ones.
 */
#include "platform/PortDetails.h"

namespace fenro {

std::string PortDetails::Describe() const {
    std::string name = manufacturer;
    if (!product.empty()) {
        // Manufacturer and product form one part, one space apart.
        name += (name.empty() ? "" : " ") + product;
    }
    std::string text;
    for (const std::string& part : {driver, usbId, name, serial}) {
        if (!part.empty()) {
            text += (text.empty() ? "" : "  ") + part;
        }
    }
    return text;
}

} // namespace fenro
