/*
 * Saves the Differences list as a text file. It asks for a .txt name, asks before replacing
 * anything already there, and writes the whole text through WholeFileWrite. It then confirms with
 * the file's name.
 */
#include "files/TextListFile.h"

#include "files/WholeFileWrite.h"
#include "platform/Utf8Path.h"
#include "ui/WindowInterface.h"

#include <filesystem>
#include <span>

namespace fenro {

Outcome TextListFile::Save(WindowInterface& ui, const std::string& text) {
    const auto path = ui.ChooseFile({FileChooserRequest::Mode::Save, "Text Files (*.txt)|*.txt||", "*.txt"});
    if (!path) {
        return Outcome::Cancelled;
    }
    // Declining the overwrite question returns Cancelled, like closing the chooser, so the caller
    // reports no error.
    if (!WholeFileWrite::MayReplace(ui, *path)) {
        return Outcome::Cancelled;
    }
    const Outcome written = WholeFileWrite::Write(
        ui, *path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (written != Outcome::Success) {
        return written;
    }
    ui.MessageBox("File write done!", Utf8String(Utf8Path(*path).filename()), MB_ICONEXCLAMATION);
    return Outcome::Success;
}

} // namespace fenro
