#pragma once

namespace fenro {

// The image file formats the buffer is loaded from and saved to.
enum class ImageFormat {
    Binary,   // raw device contents, byte i at address i
    IntelHex, // Intel HEX records
    SRecord,  // Motorola S-records
};

} // namespace fenro
