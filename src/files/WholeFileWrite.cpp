/*
 * Provides both steps of every save: the overwrite question, then an AtomicFileWriter that
 * creates, writes and commits. On a failed write or commit the writer is aborted, so the old file
 * stays as it was, and each failure is shown through FileErrorReport or a message box.
 */
#include "files/WholeFileWrite.h"

#include "files/FileErrorReport.h"
#include "platform/AtomicFileWriter.h"
#include "ui/WindowInterface.h"

#include "platform/Utf8Path.h"

#include <filesystem>

namespace fenro {

bool WholeFileWrite::MayReplace(WindowInterface& ui, const std::string& path) {
    std::error_code error;
    // symlink_status looks at a link itself rather than its target, so a link counts as something
    // at that name even when it points nowhere.
    return !std::filesystem::exists(std::filesystem::symlink_status(Utf8Path(path), error)) ||
           ui.MessageBox("Overwrite selected file?", "File already exist!", MB_YESNO | MB_ICONQUESTION) ==
               IDYES;
}

Outcome WholeFileWrite::Write(WindowInterface& ui, const std::string& path,
                              std::span<const std::uint8_t> bytes, bool noteWhy) {
    AtomicFileWriter writer(path);
    int error = writer.Create();
    if (error != 0) {
        constexpr const char* kText = "Can't create file to write!";
        if (noteWhy) {
            FileErrorReport::CantCreate(ui, path, FileErrorReport::Reason(error), kText,
                                        FileErrorReport::kCaption);
        } else {
            ui.MessageBox(kText, FileErrorReport::kCaption, MB_ICONEXCLAMATION);
        }
        return Outcome::FileError;
    }
    error = writer.Write(bytes);
    // Commit runs only after the whole write succeeded; a write or commit error takes the same
    // path of Abort, then report.
    if (error == 0) {
        error = writer.Commit();
    }
    if (error != 0) {
        writer.Abort();
        FileErrorReport::CantWrite(ui, path, error);
        return Outcome::FileError;
    }
    return Outcome::Success;
}

} // namespace fenro
