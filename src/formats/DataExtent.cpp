/*
 * Formats addresses and extents as four or more upper-case hex digits and finds the size-aligned
 * window that holds an extent.
 */
#include "formats/DataExtent.h"

#include <cstdio>

namespace fenro {

std::string DataExtent::AddressText(std::uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(address));
    return text;
}

std::optional<std::uint32_t> DataExtent::AlignedWindow(std::uint32_t size) const {
    if (size == 0) {
        return std::nullopt;
    }
    // Rounds first down to a multiple of size: first 0x1234 with size 0x1000 gives 0x1000, which
    // holds the extent only when last is at most 0x1FFF.
    const std::uint32_t start = first / size * size;
    return Within(start, size) ? std::optional<std::uint32_t>(start) : std::nullopt;
}

std::string DataExtent::Text() const {
    return first == last ? AddressText(first) : AddressText(first) + "\u2013" + AddressText(last);
}

std::string DataExtent::RangeText(std::uint32_t base, std::uint32_t size) {
    return DataExtent{base, base + size - 1}.Text();
}

} // namespace fenro
