#include "files/OutputPathRule.h"

#include <cstdint>
#include <vector>

namespace fenro {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence that starts at text[at], or 1 for a byte that starts none
// (a stray continuation byte, a cut-off or overlong sequence, a surrogate, a value above U+10FFFF).
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t value = 0;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
    } else {
        return 1;
    }
    if (text.size() - at < length) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return 1;
        }
        value = (value << 6) | (byte(i) & 0x3Fu);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (overlong || surrogate || value > 0x10FFFF) {
        return 1;
    }
    return length;
}

} // namespace

std::optional<std::string> OutputPathRule::Apply(const std::string& path, std::string_view replacement) {
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\:"); // C:\data\image.bin, C:image.bin
#else
    const std::size_t slash = path.rfind('/');
#endif
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string_view name = std::string_view(path).substr(nameStart);
    std::vector<std::size_t> starts; // where each character of the file name begins
    for (std::size_t at = 0; at < name.size(); at += CharacterLength(name, at)) {
        starts.push_back(at);
    }
    if (starts.size() < 3) {
        return std::nullopt;
    }
    return path.substr(0, nameStart + starts[starts.size() - 3]) + std::string(replacement);
}

} // namespace fenro
