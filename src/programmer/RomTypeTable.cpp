#include "programmer/RomTypeTable.h"

#include "programmer/BoardProtocol.h"

namespace fenro {

// Every size must fit the 16-bit address and count of an operation and lie inside the 64 KiB buffer.
static_assert([] {
    for (const RomType& row : RomTypeTable::kRows) {
        if (row.size <= 0 || row.size > 8192) {
            return false;
        }
    }
    return true;
}());
static_assert(BoardProtocol::kCommands.size() == RomTypeTable::kRowCount);

} // namespace fenro
