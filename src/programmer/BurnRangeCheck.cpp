/*
 * Asks before a burn whether to go on when the buffer's last load reaches the selected device's
 * size or beyond it; otherwise it lets the burn go on without a question.
 */
#include "programmer/BurnRangeCheck.h"

#include "programmer/RomTypeTable.h"
#include "ui/WindowInterface.h"

#include <string>

namespace fenro {

bool BurnRangeCheck::Confirm(WindowInterface& ui, const std::optional<DataExtent>& loaded, int row) {
    // With no load or no valid row there is nothing to ask about; the burn refuses a bad row
    // itself.
    if (!loaded || !RomTypeTable::IsRow(row)) {
        return true;
    }
    const RomType& type = RomTypeTable::Row(row);
    const auto size = static_cast<std::uint32_t>(type.size);
    // last is the highest loaded address. With a size of 2048, a last of 2047 passes and a last of
    // 2048 asks.
    if (loaded->last < size) {
        return true;
    }
    const std::string text = "The buffer holds data up to " + DataExtent::AddressText(loaded->last) +
                             ", beyond the " + std::string(RomTypeTable::ShortName(type)) + "'s " +
                             std::to_string(size) + " bytes: only " + DataExtent::RangeText(0, size) +
                             " will be burned. Burn anyway?";
    return ui.MessageBox(text, kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace fenro
