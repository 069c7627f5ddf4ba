/*
 * Builds the placement a Read to Buffer load asks for while a row is selected. It turns the file's
 * name, format and data extent into a value: 0, which loads the data where it lies, or the
 * device-sized aligned window when the user agrees to move the data down.
 */
#include "session/ReadFileRangeQuestion.h"

#include "programmer/RomTypeTable.h"
#include "ui/WindowInterface.h"

#include <string>

namespace fenro {

BufferFileCommands::Placement ReadFileRangeQuestion::For(WindowInterface& ui, const RomType& row) {
    // The lambda captures ui and row by reference, so both must outlive the returned placement.
    return [&ui, &row](const std::string& name, ImageFormat format,
                       const DataExtent& extent) -> std::optional<std::uint32_t> {
        const auto size = static_cast<std::uint32_t>(row.size);
        const auto window = extent.AlignedWindow(size);
        // No question is asked for a binary file, data already inside the device's size, or data
        // no aligned window holds.
        if (format == ImageFormat::Binary || extent.Within(0, size) || !window) {
            return 0;
        }
        const std::string text = "The data in " + name + " lies at " + extent.Text() + ", beyond the " +
                                 std::string(RomTypeTable::ShortName(row)) + "'s " + std::to_string(size) +
                                 " bytes. Load it at device address 0?";
        return ui.MessageBox(text, kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES ? *window : 0;
    };
}

} // namespace fenro
