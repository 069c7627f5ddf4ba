#pragma once

#include "ui/Outcome.h"

namespace fenro::cli {

// fenro-cli's exit statuses and how a command's outcome maps onto them.
class ExitStatus {
public:
    static constexpr int kSuccess = 0;
    static constexpr int kDiffers = 1; // differs, not blank, refused, unsupported, a burn/erase question No
    static constexpr int kNoBoard = 2; // no port, no board, time-out
    static constexpr int kUsage = 64;  // EX_USAGE
    static constexpr int kFileError = 74; // EX_IOERR

    // A device command (read, burn, compare, blank, erase, restart, run-address).
    static int OfDevice(Outcome outcome);
    // A file command or tool: a No to "Overwrite selected file?" leaves FILE unwritten, a file error.
    static int OfFile(Outcome outcome);
    // Loading FILE before a burn or compare: "Source file is too big!" makes it unusable too.
    static int OfInputFile(Outcome outcome);
};

} // namespace fenro::cli
