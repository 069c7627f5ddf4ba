#pragma once

#include "commands/GivenFileReader.h"
#include "commands/RecentFileList.h"
#include "win32app/WindowsApi.h"

namespace fenro {

class CommandGate;
class ProgrammerSession;
class UnsavedEditsCheck;
class WindowInterface;
struct CommandRecord;

// File > "Recent Files" and files dropped onto the Win32 window (GivenFileReader): the list kept in the
// registry (RegistrySettings "RecentFiles") and shown in the submenu with the ids ID_FILE_RECENT_FIRST on,
// the window taking dropped files (WM_DROPFILES).
class Win32GivenFiles {
public:
    Win32GivenFiles(ProgrammerSession& session, CommandGate& gate, const UnsavedEditsCheck& unsavedEdits,
                    WindowInterface& ui);

    // The window and its Recent Files submenu exist: the list is loaded and shown, and drops are taken.
    void Attach(HWND window, HMENU recentMenu);
    // A menu command: true when it was an entry of Recent Files (its file is read).
    bool OnCommand(int id);
    // WM_DROPFILES; the drop's handle is released.
    void OnDropFiles(HDROP drop);
    // A command has ended: a loaded or written image file becomes the most recent.
    void Ended(const CommandRecord& record) { m_reader.Ended(record); }

private:
    void Changed();
    void Rebuild();

    HMENU m_menu = nullptr;
    RecentFileList m_recent;
    GivenFileReader m_reader;
};

} // namespace fenro
