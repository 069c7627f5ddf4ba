#include "buffer/OutputPathRule.h"

namespace fenro {

std::optional<std::string> OutputPathRule::Apply(const std::string& path, std::string_view replacement) {
    std::size_t cut = path.size();
    for (int characters = 0; characters < 3; ++characters) {
        if (cut == 0) {
            return std::nullopt;
        }
        --cut;
        // Step over UTF-8 continuation bytes to the first byte of the character.
        while (cut > 0 && (static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80) {
            --cut;
        }
    }
    return path.substr(0, cut) + std::string(replacement);
}

} // namespace fenro
