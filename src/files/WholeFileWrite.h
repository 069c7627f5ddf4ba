#pragma once

#include "ui/Outcome.h"

#include <cstdint>
#include <span>
#include <string>

namespace fenro {

class WindowInterface;

// How every save command writes the file the user chose: "Overwrite selected file?" before anything at
// that name is replaced, then all of the bytes or none of them (AtomicFileWriter), a failure reported.
class WholeFileWrite {
public:
    // True when nothing is at path or the user lets it be replaced. Anything at that name counts as
    // existing, also a file this user cannot read.
    static bool MayReplace(WindowInterface& ui, const std::string& path);
    // Creates, writes and commits; after a failure the old file is as it was. A file that cannot be
    // created says "Can't create file to write!" (with noteWhy, after a note naming file and reason); a
    // write that fails later, FileErrorReport::CantWrite.
    static Outcome Write(WindowInterface& ui, const std::string& path, std::span<const std::uint8_t> bytes,
                         bool noteWhy = false);
};

} // namespace fenro
