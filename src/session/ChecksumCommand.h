#pragma once

#include "ui/Outcome.h"

#include <cstdint>
#include <optional>

namespace fenro {

class WindowInterface;
class ImageBuffer;

// The hex view's "Checksums…": a message box with the size, CRC-32, SHA-1 and byte sum of the first size
// bytes of the buffer, size being the selected ROM type's; "Unsupported Device!" when no row is selected.
// lowNibbles (the K556RT4) adds the CRC-32 and SHA-1 of the low nibbles.
class ChecksumCommand {
public:
    static constexpr const char* kCaption = "Checksums";

    ChecksumCommand(WindowInterface& ui, const ImageBuffer& buffer) : m_ui(ui), m_buffer(buffer) {}

    Outcome Show(std::optional<std::uint32_t> size, bool lowNibbles = false);

private:
    WindowInterface& m_ui;
    const ImageBuffer& m_buffer;
};

} // namespace fenro
