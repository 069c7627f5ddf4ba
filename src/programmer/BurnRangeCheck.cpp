#include "programmer/BurnRangeCheck.h"

#include "programmer/RomTypeTable.h"
#include "window/WindowInterface.h"

#include <cstdio>
#include <string>

namespace fenro {

bool BurnRangeCheck::Confirm(WindowInterface& ui, const std::optional<DataExtent>& loaded, int row) {
    if (!loaded || !RomTypeTable::IsRow(row)) {
        return true;
    }
    const RomType& type = RomTypeTable::Row(row);
    const auto size = static_cast<std::uint32_t>(type.size);
    if (loaded->last < size) {
        return true;
    }
    char highest[16];
    std::snprintf(highest, sizeof highest, "0x%04X", static_cast<unsigned>(loaded->last));
    const std::string text = std::string("The buffer holds data up to ") + highest + ", beyond the " +
                             std::string(RomTypeTable::ShortName(type)) + "'s " + std::to_string(size) +
                             " bytes: only " + DataExtent::RangeText(0, size) +
                             " will be burned. Burn anyway?";
    return ui.MessageBox(text, kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace fenro
