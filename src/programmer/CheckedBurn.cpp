/*
 * Decides whether a burn needs the checked sequence or only the plain burn.
 */
#include "programmer/CheckedBurn.h"

#include "programmer/RomTypeTable.h"

namespace fenro {

bool CheckedBurn::Needed(int row, Steps steps) {
    return RomTypeTable::IsRow(row) && (steps.erase || steps.verify || (steps.check && CanCheck(row)));
}

} // namespace fenro
