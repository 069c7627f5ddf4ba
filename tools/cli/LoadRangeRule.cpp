/*
 * Checks whether a loaded file's data fits the chosen device from a base address. Refusal builds
 * the refusal text, or nothing when the data fits, and For wraps that in a placement that shows a
 * refusal on the UI and otherwise places the data at the base.
 */
#include "LoadRangeRule.h"

#include "programmer/RomTypeTable.h"
#include "ui/WindowInterface.h"

#include <algorithm>

namespace fenro::cli {

std::optional<std::string> LoadRangeRule::Refusal(const std::string& name, ImageFormat format,
                                                  const DataExtent& extent, const RomType& row,
                                                  std::uint32_t base) {
    const auto size = static_cast<std::uint32_t>(row.size);
    DataExtent data = extent;
    // For a binary, bytes below the base are dropped by raising the first address to the base:
    // data at 0..0x1FF with base 0x100 is checked as 0x100..0x1FF.
    if (format == ImageFormat::Binary) {
        if (data.last < base) {
            return std::nullopt; // nothing left: the caller reports an empty file
        }
        data.first = std::max(data.first, base);
    }
    // Once the data lies within size bytes from the base, it is accepted with no message.
    if (data.Within(base, size)) {
        return std::nullopt;
    }
    const std::string device =
        std::string(RomTypeTable::ShortName(row)) + "'s " + std::to_string(size) + " bytes";
    std::string text = name + " holds data at " + data.Text() + ", ";
    text += base == 0 ? "beyond the " + device
                      : "outside " + DataExtent::RangeText(base, size) + ", the " + device + " from --base " +
                            DataExtent::AddressText(base);
    // The hint appears only when an aligned window holds all the data and differs from the base
    // given, so it never suggests the current --base.
    if (const auto window = data.AlignedWindow(size); window && *window != base) {
        text += " (--base " + DataExtent::AddressText(*window) + " takes it from there)";
    }
    return text + ".";
}

BufferFileCommands::Placement LoadRangeRule::For(WindowInterface& ui, const RomType& row,
                                                 std::uint32_t base) {
    return [&ui, &row, base](const std::string& name, ImageFormat format,
                             const DataExtent& extent) -> std::optional<std::uint32_t> {
        if (const auto refusal = Refusal(name, format, extent, row, base)) {
            ui.MessageBox(*refusal, kCaption, MB_ICONEXCLAMATION);
            return std::nullopt;
        }
        return base;
    };
}

} // namespace fenro::cli
