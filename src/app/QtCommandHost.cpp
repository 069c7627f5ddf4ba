/*
 * Carries out the Qt window's host duties by forwarding to the pieces it is given. The menus hold
 * the checkable items and the two settings classes their stored values. ModalSteps runs the About
 * box and the Auto program dialog, the controls take the port list, and the hex editor handles
 * saving and editing.
 */
#include "app/QtCommandHost.h"

#include "app/AutoProgramDialog.h"
#include "app/BurnCheckSetting.h"
#include "app/CAboutDlg.h"
#include "app/FastPaceSetting.h"
#include "app/HexEditor.h"
#include "app/ModalSteps.h"
#include "app/OperationLogWindow.h"
#include "app/QtMenus.h"
#include "app/WindowControls.h"
#include "commands/CommandId.h"
#include "session/ProgrammerSession.h"

#include <QAction>

namespace fenro {

QtCommandHost::QtCommandHost(QWidget& window, QtMenus& menus, WindowControls& controls, ModalSteps& modals,
                             ProgrammerSession& session, OperationLog& log, WindowInterface& ui)
    : m_window(window), m_menus(menus), m_controls(controls), m_modals(modals), m_session(session),
      m_log(log), m_ui(ui) {}

void QtCommandHost::LoadChecks() {
    // The three checkable items read their stored settings; each Action has to exist here, as its
    // result is used without a null check.
    m_menus.Action(ID_TOOLS_FAST_PACE)->setChecked(FastPaceSetting::Load());
    m_menus.Action(ID_TOOLS_CHECK_BEFORE_BURNING)
        ->setChecked(BurnCheckSetting::Load(BurnCheckSetting::Item::CheckBeforeBurning));
    m_menus.Action(ID_TOOLS_VERIFY_AFTER_BURNING)
        ->setChecked(BurnCheckSetting::Load(BurnCheckSetting::Item::VerifyAfterBurning));
}

bool QtCommandHost::Checked(int id) const {
    const QAction* action = m_menus.Action(id);
    // An id with no menu item answers false.
    return action != nullptr && action->isChecked();
}

void QtCommandHost::SaveChecked(int id, bool checked) {
    switch (id) {
    case ID_TOOLS_FAST_PACE:
        FastPaceSetting::Save(checked);
        break;
    case ID_TOOLS_CHECK_BEFORE_BURNING:
        BurnCheckSetting::Save(BurnCheckSetting::Item::CheckBeforeBurning, checked);
        break;
    case ID_TOOLS_VERIFY_AFTER_BURNING:
        BurnCheckSetting::Save(BurnCheckSetting::Item::VerifyAfterBurning, checked);
        break;
    // Other ids store nothing.
    default:
        break;
    }
}

std::optional<AutoProgram::Steps> QtCommandHost::AskAutoProgram(int row) {
    AutoProgramDialog dialog(&m_window, row);
    if (!m_modals.RunAutoProgramDialog(dialog)) {
        // Cancelled: no steps, and the dialog's choices are dropped.
        return std::nullopt;
    }
    return dialog.Steps();
}

void QtCommandHost::ShowAbout() {
    CAboutDlg about(&m_window);
    m_modals.RunAboutBox(about);
}

void QtCommandHost::ShowOperationLog() {
    if (m_logWindow == nullptr) {
        // Created once with the window as parent, so Qt deletes it with the window; later calls
        // show the same one, keeping its text.
        m_logWindow = new OperationLogWindow(&m_window, m_log, m_ui);
    }
    m_logWindow->show();
    m_logWindow->raise();
    m_logWindow->activateWindow();
}

void QtCommandHost::ListPorts() {
    m_controls.ListPorts(m_session.Ports());
}

void QtCommandHost::BufferSaved(std::size_t size) {
    // SetEditor has to have been called first, since m_editor starts null.
    m_editor->Saved(size);
}

void QtCommandHost::EnableEditing(bool enabled) {
    m_editor->SetEditingEnabled(enabled);
}

} // namespace fenro
