#include "buffer/FileErrorReport.h"

#include "window/WindowInterface.h"

#include <cstring>

namespace fenro {

void FileErrorReport::CantRead(WindowInterface& ui, const std::string& path, int error) {
    ui.MessageBox("Can't read file " + path + ": " + std::strerror(error), kCaption, MB_ICONEXCLAMATION);
}

void FileErrorReport::CantWrite(WindowInterface& ui, const std::string& path, int error) {
    ui.MessageBox("Can't write file " + path + ": " + std::strerror(error), kCaption, MB_ICONEXCLAMATION);
}

} // namespace fenro
