#include "files/TextListFile.h"

#include "files/AtomicFileWriter.h"
#include "files/FileErrorReport.h"
#include "window/WindowInterface.h"

#include <filesystem>
#include <span>
#include <sys/stat.h>

namespace fenro {

Outcome TextListFile::Save(WindowInterface& ui, const std::string& text) {
    const auto path = ui.ChooseFile({FileChooserRequest::Mode::Save, "Text Files (*.txt)|*.txt||", "*.txt"});
    if (!path) {
        return Outcome::Cancelled;
    }
    struct stat existing {};
    if (::lstat(path->c_str(), &existing) == 0 &&
        ui.MessageBox("Overwrite selected file?", "File already exist!", MB_YESNO | MB_ICONQUESTION) !=
            IDYES) {
        return Outcome::Cancelled;
    }
    AtomicFileWriter writer(*path);
    if (writer.Create() != 0) {
        ui.MessageBox("Can't create file to write!", FileErrorReport::kCaption, MB_ICONEXCLAMATION);
        return Outcome::FileError;
    }
    int error = writer.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (error == 0) {
        error = writer.Commit();
    }
    if (error != 0) {
        writer.Abort();
        FileErrorReport::CantWrite(ui, *path, error);
        return Outcome::FileError;
    }
    ui.MessageBox("File write done!", std::filesystem::path(*path).filename().string(), MB_ICONEXCLAMATION);
    return Outcome::Success;
}

} // namespace fenro
