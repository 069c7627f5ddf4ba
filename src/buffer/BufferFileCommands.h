#pragma once

#include "window/Outcome.h"

#include <cstdint>
#include <optional>

namespace fenro {

class WindowInterface;
class ImageBuffer;

// File menu: load the buffer from a binary image file, save it, compare a file with it. The caller resolves
// the ROM type row (this folder knows no ROM types): the blank value of the OperationContext's row for a
// load, the size of the selected row for a save or compare (nothing when the selection names no row).
class BufferFileCommands {
public:
    BufferFileCommands(WindowInterface& ui, ImageBuffer& buffer);

    Outcome ReadToBuffer(std::uint8_t blankValue);
    Outcome WriteFromBuffer(std::optional<std::uint32_t> size);
    Outcome CompareToBuffer(std::optional<std::uint32_t> size);

private:
    // Shows "Unsupported Device!" unless size names a row's size that fits the buffer.
    bool CheckSize(std::optional<std::uint32_t> size);

    WindowInterface& m_ui;
    ImageBuffer& m_buffer;
};

} // namespace fenro
