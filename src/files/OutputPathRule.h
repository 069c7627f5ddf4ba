#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fenro {

// The conversion tools name their output after the chosen file: its last three characters are replaced,
// whatever they are ("image.bin" and "image.rom" give "image.txt", "firmware" gives "firmwtxt").
class OutputPathRule {
public:
    // Characters as the user sees them: a valid UTF-8 sequence is one character, and so is each byte that
    // is not part of one. A file name (the part after the last "/") of fewer than three characters gives
    // nothing: the replacement would cut into the folder's name and write somewhere else.
    static std::optional<std::string> Apply(const std::string& path, std::string_view replacement);
};

} // namespace fenro
