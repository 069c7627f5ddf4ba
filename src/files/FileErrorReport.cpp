/*
 * Builds file error reports from a path and an errno, taking the system's reason from
 * std::strerror, and shows them on the window. CantRead, CantWrite and CantOpenSource show nothing
 * for ECANCELED, so a stopped program gets no box. CantOpenSource and CantCreate put the details
 * in a note and show the command's fixed text in the box.
 */
#include "files/FileErrorReport.h"

#include "platform/InputFile.h"
#include "ui/WindowInterface.h"

#include <cerrno>
#include <cstring>

namespace fenro {

void FileErrorReport::CantRead(WindowInterface& ui, const std::string& path, int error) {
    if (error == ECANCELED) {
        return;
    }
    ui.MessageBox("Can't read file " + path + ": " + std::strerror(error), kCaption, MB_ICONEXCLAMATION);
}

void FileErrorReport::CantWrite(WindowInterface& ui, const std::string& path, int error) {
    if (error == ECANCELED) {
        return;
    }
    ui.MessageBox("Can't write file " + path + ": " + std::strerror(error), kCaption, MB_ICONEXCLAMATION);
}

void FileErrorReport::BadRecord(WindowInterface& ui, const std::string& path, std::size_t line,
                                const std::string& fault) {
    ui.MessageBox("Can't load file " + path + ": line " + std::to_string(line) + ": " + fault, kCaption,
                  MB_ICONEXCLAMATION);
}

Outcome FileErrorReport::CantOpenSource(WindowInterface& ui, const std::string& path,
                                        const std::string& caption, int error) {
    switch (error) {
    case ECANCELED:
        return Outcome::Cancelled;
    // A source that opened but has nothing to read yet gets a read report under the general
    // caption, not under the command's caption.
    case EAGAIN:
        ui.MessageBox("Can't read file " + path + ": nothing has been written to it yet", kCaption,
                      MB_ICONEXCLAMATION);
        return Outcome::FileError;
    default:
        ui.Note(
            "Can't open " + path + ": " +
            (error == InputFile::kNotAFile ? std::string("a device or socket, not a file") : Reason(error)));
        ui.MessageBox("Can't open source file!", caption, MB_ICONEXCLAMATION);
        return Outcome::FileError;
    }
}

void FileErrorReport::CantCreate(WindowInterface& ui, const std::string& path, const std::string& why,
                                 const std::string& text, const std::string& caption) {
    // The note comes before the box, so the named reason is recorded even though the box gives
    // only fixed text.
    ui.Note("Can't create " + path + ": " + why);
    ui.MessageBox(text, caption, MB_ICONEXCLAMATION);
}

std::string FileErrorReport::Reason(int error) {
    return std::strerror(error);
}

} // namespace fenro
