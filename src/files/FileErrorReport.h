#pragma once

#include "ui/Outcome.h"

#include <cstddef>
#include <string>

namespace fenro {

class WindowInterface;

// The report of a read or write that failed after its file was opened: the file's path and the system's
// reason, e.g. "Can't write file /x/y.bin: No space left on device", caption "File error!", exclamation icon.
// ECANCELED means the program is being ended (Ctrl+C): nothing is shown for it.
class FileErrorReport {
public:
    static constexpr const char* kCaption = "File error!";

    static void CantRead(WindowInterface& ui, const std::string& path, int error);
    static void CantWrite(WindowInterface& ui, const std::string& path, int error);
    // A HEX or S-record file with a fault: "Can't load file /x/y.hex: line 12: bad checksum".
    static void BadRecord(WindowInterface& ui, const std::string& path, std::size_t line,
                          const std::string& fault);

    // A source that InputFile::Open refused, with the outcome the command ends with: "Can't open source
    // file!" under the command's caption, or for a pipe or terminal nobody has written to yet (EAGAIN) the
    // report above, as it opened but cannot be read. The fixed box names neither the file nor the reason:
    // a note does ("Can't open /x/y.bin: No such file or directory").
    static Outcome CantOpenSource(WindowInterface& ui, const std::string& path, const std::string& caption,
                                  int error);
    // An output that cannot be created: the command's fixed text under its caption, after a note naming the
    // file and why ("Can't create /x/y.bin: Permission denied").
    static void CantCreate(WindowInterface& ui, const std::string& path, const std::string& why,
                           const std::string& text, const std::string& caption);
    // The system's reason for errno error.
    static std::string Reason(int error);
};

} // namespace fenro
