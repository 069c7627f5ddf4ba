#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace fenro {

// Find in the shown bytes: where a byte sequence starts.
class ByteFinder {
public:
    // The first match that starts at from or later.
    static std::optional<std::size_t> Next(std::span<const std::uint8_t> bytes,
                                           std::span<const std::uint8_t> pattern, std::size_t from);
    // The last match that starts at from or earlier.
    static std::optional<std::size_t> Previous(std::span<const std::uint8_t> bytes,
                                               std::span<const std::uint8_t> pattern, std::size_t from);
};

} // namespace fenro
