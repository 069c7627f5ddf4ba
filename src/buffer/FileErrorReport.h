#pragma once

#include <string>

namespace fenro {

class WindowInterface;

// The report of a read or write that failed after its file was opened: the file's path and the system's
// reason, e.g. "Can't write file /x/y.bin: No space left on device", caption "File error!", exclamation icon.
class FileErrorReport {
public:
    static constexpr const char* kCaption = "File error!";

    static void CantRead(WindowInterface& ui, const std::string& path, int error);
    static void CantWrite(WindowInterface& ui, const std::string& path, int error);
};

} // namespace fenro
