#include "programmer/RomTypeTable.h"

namespace fenro {

// Every size must fit the 16-bit address and count of an operation and lie inside the 64 KiB buffer; the
// row's id is its index; a type is erasable exactly when its cells are rewritten electrically.
static_assert([] {
    int index = 0;
    for (const RomType& row : RomTypeTable::kRows) {
        if (row.id != index++ || row.size <= 0 || row.size > 8192 ||
            (row.dataBits != 4 && row.dataBits != 8) ||
            RomTypeTable::IsErasable(row) != (row.cells == CellKind::Eeprom)) {
            return false;
        }
    }
    return true;
}());

} // namespace fenro
