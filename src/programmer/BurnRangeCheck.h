#pragma once

#include "buffer/DataExtent.h"

#include <optional>

namespace fenro {

class WindowInterface;

// Before a burn: when the buffer's last load put data at or above the selected device's size, only part
// of it would reach the chip. Asks whether to burn anyway; every burn command asks it before its own
// question.
class BurnRangeCheck {
public:
    static constexpr const char* kCaption = "Burn";

    // True when the burn may go on: nothing lies beyond the device of row (or row names none, which the
    // burn itself refuses), or the user answered Yes.
    static bool Confirm(WindowInterface& ui, const std::optional<DataExtent>& loaded, int row);
};

} // namespace fenro
