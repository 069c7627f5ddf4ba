#include "platform/InputFile.h"

namespace fenro {

// The same on every system: Read until the span is full or the input ends.
std::ptrdiff_t InputFile::ReadFull(std::span<std::uint8_t> bytes, int* error) {
    std::size_t total = 0;
    while (total < bytes.size()) {
        const std::ptrdiff_t got = Read(bytes.subspan(total), error);
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    return static_cast<std::ptrdiff_t>(total);
}

} // namespace fenro
