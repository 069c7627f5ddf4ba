#pragma once

#include "programmer/AutoProgram.h"
#include "win32app/WindowsApi.h"

#include <optional>

namespace fenro {

// Device > "Auto program…": the steps for the selected device, as the type allows them, Burn always on.
class AutoProgramDialog {
public:
    // Nothing when the user cancels.
    static std::optional<AutoProgram::Steps> Ask(HINSTANCE instance, HWND owner, int row);
};

} // namespace fenro
