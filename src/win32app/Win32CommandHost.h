#pragma once

#include "commands/WindowCommands.h"
#include "win32app/WindowsApi.h"

#include <map>

namespace fenro {

class OperationLog;
class ProgrammerSession;
class Win32HexEditor;
class Win32WindowInterface;

// What the window's commands need from Win32: the checked Tools items and their settings in the registry,
// the About box, the Auto program dialog, the operation log, the port selector.
class Win32CommandHost : public WindowCommands::Host {
public:
    Win32CommandHost(ProgrammerSession& session, Win32WindowInterface& ui, const OperationLog& log,
                     Win32HexEditor& hexEditor);

    void Attach(HINSTANCE instance, HWND window);
    // The checked items as last saved.
    void LoadChecks();
    // A checkable item was chosen: its check turns over before its command saves it.
    void Toggle(int id) { m_checked[id] = !Checked(id); }

    bool Checked(int id) const override;
    void SaveChecked(int id, bool checked) override;
    std::optional<AutoProgram::Steps> AskAutoProgram(int row) override;
    void ShowAbout() override;
    void ShowOperationLog() override;
    void ListPorts() override;
    void BufferSaved(std::size_t size) override;
    void EnableEditing(bool enabled) override;

private:
    ProgrammerSession& m_session;
    Win32WindowInterface& m_ui;
    const OperationLog& m_log;
    Win32HexEditor& m_hexEditor;
    HINSTANCE m_instance = nullptr;
    HWND m_window = nullptr;
    std::map<int, bool> m_checked;
};

} // namespace fenro
