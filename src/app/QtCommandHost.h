#pragma once

#include "commands/WindowCommands.h"

class QWidget;

namespace fenro {

class HexEditor;
class ModalSteps;
class OperationLog;
class OperationLogWindow;
class ProgrammerSession;
class QtMenus;
class WindowControls;
class WindowInterface;

// What the Qt window does for its commands: the checkable items and their settings, the About box, the
// Auto program dialog, the operation log window (made when first opened), the port list and the hex
// view's editing.
class QtCommandHost : public WindowCommands::Host {
public:
    QtCommandHost(QWidget& window, QtMenus& menus, WindowControls& controls, ModalSteps& modals,
                  ProgrammerSession& session, OperationLog& log, WindowInterface& ui);

    // The checkable items show their settings.
    void LoadChecks();
    void SetEditor(HexEditor& editor) { m_editor = &editor; }
    OperationLogWindow* LogWindow() const { return m_logWindow; }

    bool Checked(int id) const override;
    void SaveChecked(int id, bool checked) override;
    std::optional<AutoProgram::Steps> AskAutoProgram(int row) override;
    void ShowAbout() override;
    void ShowOperationLog() override;
    void ListPorts() override;
    void BufferSaved(std::size_t size) override;
    void EnableEditing(bool enabled) override;

private:
    QWidget& m_window;
    QtMenus& m_menus;
    WindowControls& m_controls;
    ModalSteps& m_modals;
    ProgrammerSession& m_session;
    OperationLog& m_log;
    WindowInterface& m_ui;
    HexEditor* m_editor = nullptr;
    OperationLogWindow* m_logWindow = nullptr;
};

} // namespace fenro
