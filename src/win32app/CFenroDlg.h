#pragma once

#include "commands/CommandGate.h"
#include "commands/WindowCommands.h"
#include "oplog/OperationLog.h"
#include "session/ProgrammerSession.h"
#include "session/UnsavedEditsCheck.h"
#include "win32app/Win32CommandHost.h"
#include "win32app/Win32GivenFiles.h"
#include "win32app/Win32HexEditor.h"
#include "win32app/Win32HexView.h"
#include "win32app/Win32ImageSplit.h"
#include "win32app/Win32Menus.h"
#include "win32app/Win32Pace.h"
#include "win32app/Win32WindowInterface.h"
#include "win32app/WindowsApi.h"

namespace fenro {

// The main window, made from template 102 with menu 129, as a modeless dialog that the application's
// message loop drives: menu bar, port and ROM type selectors, the hex view, the status line and the
// progress bar. It wires its parts together: the menus built from the menu table dispatch to the window's
// commands, the window interface shows the session's results, the pace host ticks its engine. It ends only
// by being closed; "ОК", "Отмена", Enter and Escape do nothing.
class CFenroDlg {
public:
    CFenroDlg();
    ~CFenroDlg();
    CFenroDlg(const CFenroDlg&) = delete;
    CFenroDlg& operator=(const CFenroDlg&) = delete;

    // Makes the window; false when the template cannot be made.
    bool Create(HINSTANCE instance);
    HWND Window() const { return m_hWnd; }
    // For the message loop: the window's keys, the hex view's keys while it has the focus, and the dialog
    // keys (Tab, arrows, mnemonics). True when the message was taken.
    bool PreTranslateMessage(MSG& message);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnInitDialog();
    void OnAboutBox();
    bool OnPaint();
    void OnCommand(int id, int code, HWND control);
    void OnClose();
    // Closing while an operation runs: true when the user chose to stop it, and it has been stopped as
    // Device > "Stop" stops it; false keeps the window and the operation.
    bool MayStopToClose();

    HINSTANCE m_instance = nullptr;
    HWND m_hWnd = nullptr;
    HICON m_hIcon = nullptr;
    OperationLog m_log; // outlives the session, which reports to it
    CommandGate m_gate;
    Win32HexView m_hexView;
    Win32WindowInterface m_ui;
    ProgrammerSession m_session;
    Win32Pace m_pace;
    UnsavedEditsCheck m_unsavedEdits;
    Win32HexEditor m_hexEditor;
    Win32CommandHost m_host;
    WindowCommands m_commands;
    Win32Menus m_menus;
    Win32GivenFiles m_files;
    Win32ImageSplit m_imageSplit;
};

} // namespace fenro
