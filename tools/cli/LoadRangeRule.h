#pragma once

#include "buffer/BufferFileCommands.h"

#include <cstdint>
#include <optional>
#include <string>

namespace fenro {
class WindowInterface;
struct RomType;
} // namespace fenro

namespace fenro::cli {

// fenro-cli's rule for FILE of a burn, compare or checksum --type: all its data lies in the type's size
// bytes from --base on (0 without it), or the file is refused with a message that names the range, the
// device and the --base that takes it when one device-sized window aligned to the size holds all of it.
// A binary's bytes below the base are skipped, not refused.
class LoadRangeRule {
public:
    static constexpr const char* kCaption = "Read File";

    // The placement for loading FILE for row; refusals are shown on ui.
    static BufferFileCommands::Placement For(WindowInterface& ui, const RomType& row, std::uint32_t base);
    // The refusal's text, or nothing when the data fits.
    static std::optional<std::string> Refusal(const std::string& name, ImageFormat format,
                                              const DataExtent& extent, const RomType& row,
                                              std::uint32_t base);
};

} // namespace fenro::cli
