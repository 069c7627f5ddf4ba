#pragma once

#include "app/GivenFiles.h"
#include "app/HexViewParts.h"
#include "app/ModalSteps.h"
#include "app/QtCommandGate.h"
#include "app/QtCommandHost.h"
#include "app/QtMenus.h"
#include "app/QtPace.h"
#include "app/QtWindowInterface.h"
#include "app/WindowControls.h"
#include "commands/CommandId.h"
#include "commands/WindowCommands.h"
#include "oplog/OperationLog.h"
#include "serial/PortList.h"
#include "session/ProgrammerSession.h"
#include "session/UnsavedEditsCheck.h"

#include <QDialog>

#include <memory>

class QSocketNotifier;

namespace fenro {

class StopSignal;

// The main window: menu bar, port and ROM type selectors, the hex view of the image buffer, the status
// line and the progress bar. It wires its parts together: the menus built from the menu table dispatch to
// the window's commands, the window interface shows the session's results, the pace host ticks its
// engine. It ends only by being closed; "ОК", "Отмена", Enter and Escape do nothing.
class CFenroDlg : public QDialog {
    Q_OBJECT

public:
    using enum CommandId;
    static constexpr int kTimerPeriodMs = PaceHost::kTickMs;

    // The ports come from the system unless a test passes its own list; so do the modal steps.
    explicit CFenroDlg(PortList ports = PortList(), ModalSteps* modals = nullptr);
    ~CFenroDlg() override;

    // Runs the window modally; returns when it has been closed.
    int DoModal() { return exec(); }
    // Ctrl+C, SIGTERM and SIGHUP close the window as its close button does (OnStopSignal), after ending
    // any message box or file chooser open at the time.
    void WatchStopSignal(const StopSignal& stop);
    void OnStopSignal();
    void OnClose();

    QtMenus& Menus() { return m_menus; }
    const QtMenus& Menus() const { return m_menus; }
    const WindowControls& Controls() const { return m_controls; }
    QtWindowInterface& Ui() { return m_ui; }
    WindowCommands& Commands() { return m_commands; }
    const HexViewParts& HexView() const { return *m_hexView; }
    GivenFiles& Files() const { return *m_files; }
    QtPace& Pace() { return m_pace; }
    const QtCommandHost& Host() const { return m_host; }
    ProgrammerSession& Session() { return m_session; }
    // Greys what must wait while a device operation runs; later commands register here.
    QtCommandGate& Gate() { return m_gate; }
    OperationLog& Log() { return m_log; }
    // Asked before a command rebuilds or empties the hex view while it holds unsaved edits.
    const UnsavedEditsCheck& UnsavedEdits() const { return m_unsavedEdits; }

public slots:
    void accept() override {} // "ОК" and Enter: nothing
    void reject() override {} // "Отмена" and Escape: nothing

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Closing while an operation runs: true when the user chose "Stop and close" and the operation has
    // been stopped as Device > "Stop" stops it; false keeps the window and the operation.
    bool MayStopToClose();

    OperationLog m_log; // outlives the session, which reports to it
    std::unique_ptr<ModalSteps> m_ownModals;
    ModalSteps& m_modals;
    QtCommandGate m_gate;
    QtMenus m_menus;
    WindowControls m_controls;
    QtWindowInterface m_ui;
    ProgrammerSession m_session;
    QtPace m_pace; // after the session: it holds the session's reader while it drives
    UnsavedEditsCheck m_unsavedEdits;
    QtCommandHost m_host;
    WindowCommands m_commands;
    std::unique_ptr<HexViewParts> m_hexView;
    GivenFiles* m_files = nullptr;
    QSocketNotifier* m_stopNotifier = nullptr;
};

} // namespace fenro
