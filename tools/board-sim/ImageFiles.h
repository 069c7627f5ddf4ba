#pragma once

#include "RomDevice.h"

#include <string>

namespace fenro::boardsim {

// Raw binary images of a device: byte i of the file is address i, no header.
class ImageFiles {
public:
    // Empty on success; otherwise why the file was not loaded (the device is then unchanged).
    static std::string Load(RomDevice& device, const std::string& path);
    // Empty when path's folder exists and is writable, so the dump at exit can be written.
    static std::string CheckWritable(const std::string& path);
    // Writes the device to path through a temporary file, so a failed dump leaves no half-written file.
    static std::string Save(const RomDevice& device, const std::string& path);
};

} // namespace fenro::boardsim
