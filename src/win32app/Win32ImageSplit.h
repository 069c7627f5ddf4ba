#pragma once

#include "commands/SplitMergeCommands.h"
#include "win32app/WindowsApi.h"

#include <optional>
#include <string>

namespace fenro {

class Win32WindowInterface;

// Tools "Split image…" and "Merge images…" in the Windows window: the dialog that asks for the files
// (Win32SplitMergeDialog); SplitMergeCommands does the rest, as in the Linux window.
class Win32ImageSplit {
public:
    Win32ImageSplit(Win32WindowInterface& ui, SplitMergeCommands::Parts parts);

    void Attach(HINSTANCE instance, HWND window);
    // A menu command: true when it was one of the two, now run.
    bool OnCommand(int id);

private:
    std::optional<SplitMergeCommands::Request> Ask(SplitMergeCommands::Mode mode) const;
    std::optional<std::string> Browse(HWND dialog, SplitMergeCommands::Mode mode) const;

    Win32WindowInterface& m_ui;
    SplitMergeCommands m_commands;
    HINSTANCE m_instance = nullptr;
    HWND m_window = nullptr;
};

} // namespace fenro
