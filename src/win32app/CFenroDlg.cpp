/*
 * Runs the main window as a modeless dialog. The constructor links the parts to one another
 * through references and callbacks. DialogProc binds the object to its window at WM_INITDIALOG and
 * unbinds it at WM_NCDESTROY. Messages in between go to OnMessage. Commands are offered to the hex
 * editor, the given files and the image split first, and only then go to the menu table and the
 * window's commands. Closing asks about unsaved edits and any running operation before the pace
 * host is closed and the message loop is told to quit.
 */
#include "win32app/CFenroDlg.h"

#include "commands/CommandId.h"
#include "commands/FastPaceSteps.h"
#include "commands/MenuTable.h"
#include "win32app/WindowTexts.h"

#include "resource.h"

namespace fenro {

namespace {

constexpr const char* kStopToClose = "An operation is running. Stop it and close?";

} // namespace

// Members are built in their declaration order, and each part passed here by reference is declared
// above the part that receives it. The lambdas capture this and are only called once the object
// exists, so they may reach members built later.
CFenroDlg::CFenroDlg()
    : m_log("Fenro", OperationLog::DefaultPath()), m_gate([this] { return m_pace.Host().Busy(); }),
      m_ui(m_hexView, m_gate), m_session(m_ui),
      m_pace(
          m_session, m_gate, [this] { return m_host.Checked(ID_TOOLS_FAST_PACE); },
          [this](bool wasBurning) { m_commands.EditingFollowsOperation(wasBurning); },
          [this] { m_ui.SetStatusText(FastPaceSteps::kSlowPace); },
          [this](bool on) { m_ui.ThrottlePaint(on); }),
      m_unsavedEdits(m_ui, [this] { return m_hexEditor.HasUnsavedEdits(); }),
      m_hexEditor(m_hexView, m_session, m_ui, m_gate), m_host(m_session, m_ui, m_log, m_hexEditor),
      m_commands(m_session, m_ui, m_unsavedEdits, m_gate, m_pace.Host(), m_host),
      m_files(m_session, m_gate, m_unsavedEdits, m_ui),
      m_imageSplit(m_ui,
                   {m_ui, m_session, m_unsavedEdits, [this] { return m_hexView.Rows().Bytes().Bytes(); },
                    [this](std::size_t size) { m_hexEditor.Saved(size); },
                    [this] { return m_gate.Allows(CommandGate::Kind::WhenIdle); }}) {
    // Each finished command is written to the log first and then reported to the given files.
    m_session.SetCommandObserver([this](const CommandRecord& record) {
        m_log.Add(record);
        m_files.Ended(record);
    });
    // Log warnings reach the user as a note in the window.
    m_log.SetWarning([this](const std::string& text) { m_ui.Note(text); });
}

CFenroDlg::~CFenroDlg() {
    // WM_NCDESTROY clears m_hWnd, so a window already destroyed by OnClose is not destroyed twice.
    if (m_hWnd != nullptr) {
        DestroyWindow(m_hWnd);
    }
}

bool CFenroDlg::Create(HINSTANCE instance) {
    m_instance = instance;
    m_hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME));
    // The object pointer travels as the creation parameter so that DialogProc can bind it at
    // WM_INITDIALOG.
    return CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_FENRO_DIALOG), nullptr, DialogProc,
                              reinterpret_cast<LPARAM>(this)) != nullptr;
}

bool CFenroDlg::PreTranslateMessage(MSG& message) {
    // Messages for other top-level windows go through the loop untranslated.
    if (m_hWnd == nullptr || (message.hwnd != m_hWnd && !IsChild(m_hWnd, message.hwnd))) {
        return false; // a box or dialog of its own runs its loop; the log viewer is another program
    }
    // The hex editor's keys are tried first and only while the hex view has the focus, so they win
    // over the window's keys there.
    if (m_hexEditor.Keys() != nullptr && GetFocus() == m_hexView.Handle() &&
        TranslateAcceleratorW(m_hWnd, m_hexEditor.Keys(), &message)) {
        return true;
    }
    if (m_menus.Keys() != nullptr && TranslateAcceleratorW(m_hWnd, m_menus.Keys(), &message)) {
        return true;
    }
    // This handles Tab, the arrow keys and mnemonics, and reports whether it consumed the message.
    return IsDialogMessageW(m_hWnd, &message);
}

INT_PTR CALLBACK CFenroDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Messages that arrive before WM_INITDIALOG find no pointer and get the default handling.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* dialog = reinterpret_cast<CFenroDlg*>(lParam);
        dialog->m_hWnd = window;
        return dialog->OnInitDialog();
    }
    // A null pointer here means the window is not bound yet, or its binding has gone.
    auto* dialog = reinterpret_cast<CFenroDlg*>(GetWindowLongPtrW(window, DWLP_USER));
    if (dialog == nullptr) {
        return FALSE;
    }
    // Clearing the handle stops PreTranslateMessage and the destructor from using a window that no
    // longer exists.
    if (message == WM_NCDESTROY) {
        dialog->m_hWnd = nullptr;
        return FALSE;
    }
    return dialog->OnMessage(message, wParam, lParam);
}

INT_PTR CFenroDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND:
        // The system uses the low four bits of a system command value, so they are masked off
        // before the compare.
        if ((wParam & 0xFFF0) == IDM_ABOUTBOX) {
            OnAboutBox();
            return TRUE;
        }
        return FALSE; // move, size, minimise, close: the system's
    case WM_PAINT:
        return OnPaint() ? TRUE : FALSE;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<INT_PTR>(m_hIcon);
    case WM_TIMER:
        // Two timers share WM_TIMER and are told apart by id: the pace host's tick and the
        // deferred paint flush.
        if (wParam == Win32Pace::kTimerId) {
            m_pace.Tick();
        } else if (wParam == Win32WindowInterface::kPaintTimerId) {
            m_ui.FlushPaint();
        }
        return TRUE;
    case Win32Pace::kWaitOver:
        m_pace.OnWaitOver(wParam);
        return TRUE;
    case WM_CLOSE:
        OnClose();
        return TRUE;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_NOTIFY:
        // The hex editor gets the first chance at a notification, and the view gets it only when
        // the editor declines.
        return m_hexEditor.OnNotify(reinterpret_cast<NMHDR*>(lParam)) ||
                       m_hexView.OnNotify(reinterpret_cast<NMHDR*>(lParam))
                   ? TRUE
                   : FALSE;
    case WM_DROPFILES:
        m_files.OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return TRUE;
    case WM_INITMENUPOPUP:
        // The menus' enabled and checked states are refreshed from the gate and the host each time
        // a popup opens.
        m_menus.Update(m_gate, [this](int id) { return m_host.Checked(id); });
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CFenroDlg::OnInitDialog() {
    m_ui.Attach(m_hWnd);
    m_host.Attach(m_instance, m_hWnd);
    Win32Menus::AddAboutEntry(m_hWnd, m_instance, IDS_ABOUTBOX);
    SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    m_pace.Start(m_hWnd);
    m_hexView.Attach(m_hWnd, IDC_BUFFER_VIEW);
    m_hexEditor.Attach(m_instance, m_hWnd);
    m_session.Ports().Scan();
    m_ui.ListPorts(m_session.Ports());
    m_ui.ListRomTypes();

    // The additions.
    m_host.LoadChecks();
    m_menus.Build(m_hWnd, m_instance, IDR_ACCELERATORS);
    m_files.Attach(m_hWnd, m_menus.Submenu(ID_FILE_RECENT_FILES));
    m_imageSplit.Attach(m_instance, m_hWnd);
    // Picking another port while an operation runs would pull the link from under it.
    m_gate.Follow([this](bool running) {
        // The gate calls this whenever its running state changes.
        EnableWindow(GetDlgItem(m_hWnd, IDC_PORT_SELECTOR), running ? FALSE : TRUE);
    });
    return TRUE; // the focus goes to the first tab stop
}

void CFenroDlg::OnAboutBox() {
    m_commands.Dispatch(IDM_ABOUTBOX);
}

bool CFenroDlg::OnPaint() {
    // When the window is not minimised, returning false lets the dialog paint itself.
    if (!IsIconic(m_hWnd)) {
        return false; // the dialog's own painting
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(m_hWnd, &rect);
    // This centres the icon. For example, a client 48 wide with a 32-wide icon gives x = (48 - 32
    // + 1) / 2 = 8.
    const int x = (rect.right - rect.left - cxIcon + 1) / 2;
    const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
    DrawIcon(dc, x, y, m_hIcon);
    EndPaint(m_hWnd, &paint);
    return true;
}

void CFenroDlg::OnCommand(int id, int code, HWND control) {
    if (control != nullptr) {
        // CBN_SELENDOK comes only when a selection is confirmed, not while the list is being
        // browsed.
        if (id == IDC_PORT_SELECTOR && code == CBN_SELENDOK) {
            m_session.PortPicked();
        }
        return; // "ОК" and "Отмена" do nothing; the other notifications are the controls' own
    }
    if (id == IDOK || id == IDCANCEL) {
        return; // Enter and Escape: nothing
    }
    // The first handler that claims the id ends the search. The gate is then refreshed so that
    // enabling follows the new state.
    if (m_hexEditor.OnCommand(id) || m_files.OnCommand(id) || m_imageSplit.OnCommand(id)) {
        m_gate.Update();
        return;
    }
    // A menu item or its key. A checkable item's check turns over first, as a click on it does.
    const MenuItem* item = MenuTable::Find(id);
    // The check turns over only when the gate allows the item's kind. The id is dispatched either
    // way.
    if (item != nullptr && item->type == MenuItem::Type::Checkable && m_gate.Allows(item->kind)) {
        m_host.Toggle(id);
    }
    m_commands.Dispatch(id);
}

void CFenroDlg::OnClose() {
    // The edits question changes nothing yet; the stop does, so it comes last.
    if (!m_unsavedEdits.MayDiscard() || !MayStopToClose()) {
        return;
    }
    // The pace host is closed while the window still exists, before DestroyWindow.
    m_pace.Close(); // the link closes, the timer stops
    DestroyWindow(m_hWnd);
    // This ends the application's GetMessageW loop.
    PostQuitMessage(0);
}

bool CFenroDlg::MayStopToClose() {
    if (!m_gate.Running()) {
        return true;
    }
    // The operation goes on under the question, as under every box.
    if (m_ui.MessageBox(WindowTexts::Tr(MenuTable::kContext, kStopToClose), "Fenro",
                        MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return false;
    }
    // The stop runs before the gate refresh, so the gate sees the operation as ended.
    m_commands.OnStop(); // its box says where it stopped
    m_gate.Update();
    return true;
}

} // namespace fenro
