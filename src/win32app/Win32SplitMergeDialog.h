#pragma once

#include "commands/SplitMergeCommands.h"
#include "win32app/WindowsApi.h"

#include <functional>
#include <optional>
#include <string>

namespace fenro {

// "Split image…" and "Merge images…" (template IDD_SPLIT_MERGE): nibbles or bytes, and the two files, typed
// or browsed for; the OK button ("Split", "Merge") waits for both names.
class Win32SplitMergeDialog {
public:
    // A file chooser for one of the files, owned by the dialog; nothing when cancelled.
    using Browse = std::function<std::optional<std::string>(HWND dialog, SplitMergeCommands::Mode mode)>;

    // Nothing when the user cancels.
    static std::optional<SplitMergeCommands::Request>
    Ask(HINSTANCE instance, HWND owner, SplitMergeCommands::Mode mode, const Browse& browse);
};

} // namespace fenro
