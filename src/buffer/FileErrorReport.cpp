/*
 * Each report is a fixed phrase, the path, then either the system's text for the errno from
 * strerror or a record fault, shown with the shared caption and the exclamation icon.
 */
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

// For a record file, the line number and the fault text take the place of the system's reason.
void FileErrorReport::BadRecord(WindowInterface& ui, const std::string& path, std::size_t line,
                                const std::string& fault) {
    ui.MessageBox("Can't load file " + path + ": line " + std::to_string(line) + ": " + fault, kCaption,
                  MB_ICONEXCLAMATION);
}

} // namespace fenro
