/*
 * Keeps the Recent Files list both in the registry and in its submenu, and passes chosen entries
 * and dropped files to the reader. The list's change callback saves the list and rebuilds the menu
 * after every change, and the reader adds files to that same list when commands end. Attach must
 * run before the submenu shows anything, because Rebuild does nothing while the menu handle is
 * null.
 */
#include "win32app/Win32GivenFiles.h"

#include "win32app/RegistrySettings.h"
#include "win32app/WideText.h"
#include "win32app/WindowTexts.h"

#include "resource.h"

#include <string>
#include <vector>

namespace fenro {

namespace {
constexpr const wchar_t* kValue = L"RecentFiles";
} // namespace

// Every entry the list can hold needs its own id inside the reserved range, or OnCommand could not
// map it back to an entry.
static_assert(ID_FILE_RECENT_LAST - ID_FILE_RECENT_FIRST + 1 >= static_cast<int>(RecentFileList::kMax));

Win32GivenFiles::Win32GivenFiles(ProgrammerSession& session, CommandGate& gate,
                                 const UnsavedEditsCheck& unsavedEdits, WindowInterface& ui)
    : m_recent([this] { Changed(); }), m_reader(session, gate, unsavedEdits, ui, m_recent) {}

void Win32GivenFiles::Attach(HWND window, HMENU recentMenu) {
    m_menu = recentMenu;
    m_recent.Load(RegistrySettings::LoadList(kValue));
    Rebuild();
    DragAcceptFiles(window, TRUE);
}

bool Win32GivenFiles::OnCommand(int id) {
    if (id < ID_FILE_RECENT_FIRST || id > ID_FILE_RECENT_LAST) {
        return false;
    }
    // An entry's index is its id's distance from ID_FILE_RECENT_FIRST; for example,
    // ID_FILE_RECENT_FIRST + 2 reads the third file.
    const auto index = static_cast<std::size_t>(id - ID_FILE_RECENT_FIRST);
    // An id inside the range but past the list's end is still reported as handled, and it does
    // nothing.
    if (index < m_recent.Files().size()) {
        const std::string path = m_recent.Files()[index]; // the list may change while it is read
        m_reader.Read(path);
    }
    return true;
}

void Win32GivenFiles::OnDropFiles(HDROP drop) {
    std::vector<std::string> paths;
    // Passing 0xFFFFFFFF as the index asks for the number of dropped files.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The first call gives the path's length without the terminator, so one more character is
        // allotted; the resize then drops the terminator again.
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        paths.push_back(WideText::ToUtf8(path));
    }
    // The drop handle is released before any file is read.
    DragFinish(drop);
    m_reader.Drop(paths);
}

void Win32GivenFiles::Changed() {
    RegistrySettings::SaveList(kValue, m_recent.Files()); // one that cannot be written lasts this run
    Rebuild();
}

void Win32GivenFiles::Rebuild() {
    if (m_menu == nullptr) {
        return;
    }
    // The submenu is emptied from its first position until no item is left, so the entries can be
    // built anew.
    while (GetMenuItemCount(m_menu) > 0) {
        DeleteMenu(m_menu, 0, MF_BYPOSITION);
    }
    if (m_recent.Files().empty()) {
        const std::wstring none = WideText::FromUtf8(WindowTexts::Tr("RecentFiles", "No recent files"));
        AppendMenuW(m_menu, MF_STRING | MF_GRAYED, ID_FILE_RECENT_NONE, none.c_str());
        return;
    }
    for (std::size_t i = 0; i < m_recent.Files().size(); ++i) {
        const std::wstring text = WideText::FromUtf8(m_recent.EntryText(i));
        AppendMenuW(m_menu, MF_STRING, static_cast<UINT_PTR>(ID_FILE_RECENT_FIRST + static_cast<int>(i)),
                    text.c_str());
    }
}

} // namespace fenro
