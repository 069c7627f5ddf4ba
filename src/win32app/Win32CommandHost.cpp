/*
 * Serves the window's commands with what only Win32 provides: the checks of the Tools items, the
 * dialogs, the log viewer and the hand-off of buffer and port events to the hex editor and the
 * window interface. The checks live in a map that LoadChecks fills from the registry, Toggle turns
 * over and SaveChecked writes back one item at a time. Attach must come before any dialog or
 * viewer is asked for, since the instance and owner window start out null.
 */
#include "win32app/Win32CommandHost.h"

#include "commands/CommandId.h"
#include "oplog/OperationLog.h"
#include "session/ProgrammerSession.h"
#include "win32app/AutoProgramDialog.h"
#include "win32app/CAboutDlg.h"
#include "win32app/RegistrySettings.h"
#include "win32app/WideText.h"
#include "win32app/Win32HexEditor.h"
#include "win32app/Win32WindowInterface.h"

#include <array>

namespace fenro {

namespace {

// One checkable Tools item: its command id, the name of its registry value, and the check used
// when no value has been saved yet.
struct Setting {
    int id;
    const wchar_t* name;
    bool fallback;
};

constexpr std::array<Setting, 3> kSettings{{
    // On at first start, as in the Linux window.
    {ID_TOOLS_FAST_PACE, L"FastPace", true},
    // Both burn checks on, as in the Linux window.
    {ID_TOOLS_CHECK_BEFORE_BURNING, L"CheckBeforeBurning", true},
    {ID_TOOLS_VERIFY_AFTER_BURNING, L"VerifyAfterBurning", true},
}};

} // namespace

Win32CommandHost::Win32CommandHost(ProgrammerSession& session, Win32WindowInterface& ui,
                                   const OperationLog& log, Win32HexEditor& hexEditor)
    : m_session(session), m_ui(ui), m_log(log), m_hexEditor(hexEditor) {}

void Win32CommandHost::Attach(HINSTANCE instance, HWND window) {
    m_instance = instance;
    m_window = window;
}

void Win32CommandHost::LoadChecks() {
    for (const Setting& setting : kSettings) {
        // Only the ids in kSettings enter the map here; Toggle may add others later.
        m_checked[setting.id] = RegistrySettings::Load(setting.name, setting.fallback);
    }
}

bool Win32CommandHost::Checked(int id) const {
    const auto found = m_checked.find(id);
    // An id that was never loaded or toggled reads as unchecked.
    return found != m_checked.end() && found->second;
}

void Win32CommandHost::SaveChecked(int id, bool checked) {
    for (const Setting& setting : kSettings) {
        // Only ids listed in kSettings reach the registry, so the check of any other item lasts
        // only while the window runs.
        if (setting.id == id) {
            RegistrySettings::Save(setting.name, checked);
        }
    }
}

std::optional<AutoProgram::Steps> Win32CommandHost::AskAutoProgram(int row) {
    return AutoProgramDialog::Ask(m_instance, m_window, row);
}

void Win32CommandHost::ShowAbout() {
    CAboutDlg::DoModal(m_instance, m_window);
}

void Win32CommandHost::ShowOperationLog() {
    // The log is a text file: the system's viewer for text shows it.
    const std::wstring path = WideText::FromUtf8(m_log.Path());
    ShellExecuteW(m_window, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32CommandHost::BufferSaved(std::size_t size) {
    // The written size goes along so the editor can tell whether every shown byte was saved.
    m_hexEditor.Saved(size);
}

void Win32CommandHost::EnableEditing(bool enabled) {
    m_hexEditor.SetEditingEnabled(enabled);
}

void Win32CommandHost::ListPorts() {
    m_ui.ListPorts(m_session.Ports());
}

} // namespace fenro
