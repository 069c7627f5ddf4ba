#pragma once

#include "files/BufferFileCommands.h"

namespace fenro {

class WindowInterface;
struct RomType;

// File > Read to Buffer of a record file whose data lies beyond the selected device but within one
// device-sized window aligned to the device's size (firmware linked at 0xE000 for an 8 KiB chip): asks
// whether to load it moved down to device address 0. Yes moves it; No, a binary file, data the device
// takes as it is, or data no window holds load where they are.
class ReadFileRangeQuestion {
public:
    static constexpr const char* kCaption = "Read File";

    // The placement for a load while row is selected.
    static BufferFileCommands::Placement For(WindowInterface& ui, const RomType& row);
};

} // namespace fenro
