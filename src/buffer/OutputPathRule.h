#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fenro {

// The conversion tools name their output after the chosen file: its last three characters are replaced,
// whatever they are ("image.bin" and "image.rom" give "image.txt", "firmware" gives "firmwtxt").
class OutputPathRule {
public:
    // Characters, not bytes: a UTF-8 name loses three whole characters. A path of fewer than three
    // characters gives nothing, as no output name can be made from it.
    static std::optional<std::string> Apply(const std::string& path, std::string_view replacement);
};

} // namespace fenro
