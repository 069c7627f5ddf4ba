#pragma once

#include "ui/Outcome.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace fenro {

class WindowInterface;
struct FileChooserRequest;

// Tools menu: binary file to hexadecimal text (two upper-case digits a byte, CR LF after every eighth byte)
// and back (digits of either case paired across the whole file, everything else skipped). The output path
// is the chosen path with its last three characters replaced by "txt" or "bin".
class ConversionTools {
public:
    explicit ConversionTools(WindowInterface& ui);

    Outcome BinToText();
    Outcome TextToBin();

private:
    // Turns one block of the source into output bytes; returns how many it wrote.
    using BlockConverter = std::function<std::size_t(std::span<const std::uint8_t>, std::uint8_t*)>;

    // The steps both tools share: choose the source, name and create the output, stream the blocks
    // through, and replace the output only when everything was written.
    Outcome Convert(const FileChooserRequest& request, const char* caption, std::string_view outputSuffix,
                    std::size_t maxOutput, const BlockConverter& convert);

    WindowInterface& m_ui;
};

} // namespace fenro
