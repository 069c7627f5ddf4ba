/*
 * Connects the Tools menu's split and merge commands to Win32 dialogs. OnCommand gives
 * SplitMergeCommands an asker that opens Win32SplitMergeDialog through Ask, and that dialog calls
 * Browse for each file, which opens the window interface's file chooser owned by the dialog.
 * Attach must run before any command, since Ask uses the stored instance and window as the
 * dialog's resource module and owner.
 */
#include "win32app/Win32ImageSplit.h"

#include "commands/CommandId.h"
#include "win32app/Win32SplitMergeDialog.h"
#include "win32app/Win32WindowInterface.h"
#include "win32app/WindowTexts.h"

namespace fenro {

Win32ImageSplit::Win32ImageSplit(Win32WindowInterface& ui, SplitMergeCommands::Parts parts)
    : m_ui(ui), m_commands(std::move(parts)) {}

void Win32ImageSplit::Attach(HINSTANCE instance, HWND window) {
    m_instance = instance;
    m_window = window;
}

bool Win32ImageSplit::OnCommand(int id) {
    // One asker serves both commands; the mode it is called with reaches the dialog unchanged.
    const auto ask = [this](SplitMergeCommands::Mode mode) { return Ask(mode); };
    if (id == ID_TOOLS_SPLIT_IMAGE) {
        m_commands.Split(ask);
        return true;
    }
    if (id == ID_TOOLS_MERGE_IMAGES) {
        m_commands.Merge(ask);
        return true;
    }
    return false;
}

std::optional<SplitMergeCommands::Request> Win32ImageSplit::Ask(SplitMergeCommands::Mode mode) const {
    return Win32SplitMergeDialog::Ask(
        m_instance, m_window, mode,
        [this](HWND dialog, SplitMergeCommands::Mode asked) { return Browse(dialog, asked); });
}

std::optional<std::string> Win32ImageSplit::Browse(HWND dialog, SplitMergeCommands::Mode mode) const {
    // The formats the parts are read in and written as, by their extension.
    std::string filter;
    for (const auto& [description, pattern] : {std::pair{"Binary Files (*.bin)", "*.bin"},
                                               {"ROM Images (*.rom)", "*.rom"},
                                               {"Intel HEX (*.hex)", "*.hex"},
                                               {"All Files (*)", "*.*"}}) {
        // Each entry adds its translated description and pattern, each followed by '|', e.g.
        // "Binary Files (*.bin)|*.bin|".
        filter += WindowTexts::Tr("fenro::SplitMergeDialog", description) + "|" + pattern + "|";
    }
    // A final empty entry, so the list ends in "||".
    filter += "|";
    FileChooserRequest request;
    // Split writes the parts, so a Save chooser; Merge reads them, so an Open chooser.
    request.mode = mode == SplitMergeCommands::Mode::Split ? FileChooserRequest::Mode::Save
                                                           : FileChooserRequest::Mode::Open;
    request.filter = filter;
    std::optional<std::string> chosen;
    // While the chooser is open the split/merge dialog is its owner rather than the main window;
    // OwnedBy puts the previous owner back afterwards.
    m_ui.OwnedBy(dialog, [&] { chosen = m_ui.ChooseFile(request); });
    return chosen;
}

} // namespace fenro
