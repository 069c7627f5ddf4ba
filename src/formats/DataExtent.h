#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fenro {

// The lowest and the highest address that hold data in an image file (a binary: 0 to its length - 1),
// so a report can say "data at 0xE000–0xFFFF" and a load can tell whether a device takes all of it.
struct DataExtent {
    std::uint32_t first = 0;
    std::uint32_t last = 0;

    // All of it lies in the size bytes from base on.
    bool Within(std::uint32_t base, std::uint32_t size) const { return first >= base && last - base < size; }
    // The start of the size-byte window aligned to size that holds all of it; nothing when none does.
    std::optional<std::uint32_t> AlignedWindow(std::uint32_t size) const;
    // "0xE000–0xFFFF" (an en dash between), or "0x0100" for one byte.
    std::string Text() const;
    // "0x0100": one address as the reports give it.
    static std::string AddressText(std::uint32_t address);
    // "0x0000–0x07FF": the size bytes from base on.
    static std::string RangeText(std::uint32_t base, std::uint32_t size);

    bool operator==(const DataExtent&) const = default;
};

} // namespace fenro
