#pragma once

#include "win32app/WindowsApi.h"

#include <functional>

namespace fenro {

struct DifferenceTable;

// "Differences" (template IDD_DIFFERENCES): the summary, the table as a report list view with owner data
// (the list asks for each visible cell, so 65,536 rows show at once), "Save list…" and Close, in the
// user's language (DifferenceTexts through WindowTexts).
class Win32DifferencesDialog {
public:
    // Runs modally until closed. save: what "Save list…" does, given the dialog to own its boxes.
    static void Run(HINSTANCE instance, HWND owner, const DifferenceTable& table,
                    const std::function<void(HWND dialog)>& save);
};

} // namespace fenro
