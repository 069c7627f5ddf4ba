#pragma once

#include "buffer/DataExtent.h"
#include "buffer/ImageBuffer.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace fenro {

// The image a HEX or S-record file builds: data records placed at their addresses in a 64 KiB block whose
// gaps hold the gap value. Data at or above 0x10000, or over an address already given, is refused.
class RecordImage {
public:
    RecordImage(std::span<std::uint8_t, ImageBuffer::kSize> bytes, std::uint8_t gapValue);

    // Places data at address; on refusal returns the fault and places nothing.
    std::optional<std::string> Place(std::uint64_t address, std::span<const std::uint8_t> data);
    // One past the highest address given, 0 before any data.
    std::size_t Size() const { return m_size; }
    // The lowest and highest address given; nothing before any data.
    std::optional<DataExtent> Extent() const {
        return m_size == 0 ? std::nullopt
                           : std::optional<DataExtent>({m_first, static_cast<std::uint32_t>(m_size - 1)});
    }

private:
    std::span<std::uint8_t, ImageBuffer::kSize> m_bytes;
    std::bitset<ImageBuffer::kSize> m_given;
    std::size_t m_size = 0;
    std::uint32_t m_first = ImageBuffer::kSize;
};

} // namespace fenro
