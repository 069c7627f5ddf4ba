/*
 * Finds a byte pattern forward with a Boyer-Moore-Horspool search starting at an offset. It finds
 * one backward with find_end over a prefix of the bytes, clipped so that no match can start after
 * the offset. Both return an index into bytes, or nothing.
 */
#include "editing/ByteFinder.h"

#include <algorithm>
#include <functional>

namespace fenro {

std::optional<std::size_t> ByteFinder::Next(std::span<const std::uint8_t> bytes,
                                            std::span<const std::uint8_t> pattern, std::size_t from) {
    // The subtraction runs only after from < size is known, so it cannot wrap. An empty pattern
    // finds nothing.
    if (pattern.empty() || from >= bytes.size() || pattern.size() > bytes.size() - from) {
        return std::nullopt;
    }
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(from);
    const auto found =
        std::search(begin, bytes.end(), std::boyer_moore_horspool_searcher(pattern.begin(), pattern.end()));
    if (found == bytes.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - bytes.begin());
}

std::optional<std::size_t> ByteFinder::Previous(std::span<const std::uint8_t> bytes,
                                                std::span<const std::uint8_t> pattern, std::size_t from) {
    if (pattern.empty() || pattern.size() > bytes.size()) {
        return std::nullopt;
    }
    // A match starting at from or earlier ends at from + size at the latest.
    const std::size_t end = std::min(bytes.size(), from + pattern.size());
    const auto last = bytes.begin() + static_cast<std::ptrdiff_t>(end);
    const auto found = std::find_end(bytes.begin(), last, pattern.begin(), pattern.end());
    // find_end returns its end iterator when nothing matches.
    if (found == last) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - bytes.begin());
}

} // namespace fenro
