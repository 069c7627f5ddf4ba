#include "win32app/CFenroApp.h"

#include "win32app/CFenroDlg.h"
#include "win32app/WindowTexts.h"

#include "platform/LanguageChoice.h"

namespace fenro {

CFenroApp::~CFenroApp() {
    if (m_instanceMutex != nullptr) {
        CloseHandle(m_instanceMutex);
    }
}

bool CFenroApp::FirstInstance() {
    m_instanceMutex = CreateMutexW(nullptr, FALSE, kInstanceMutex);
    if (m_instanceMutex == nullptr || GetLastError() != ERROR_ALREADY_EXISTS) {
        return true; // without a mutex no instance can be told apart: this one runs
    }
    // The dialog class; the caption is the template's.
    if (HWND other = FindWindowW(MAKEINTATOM(32770), L"Fenro")) {
        ShowWindow(other, IsIconic(other) ? SW_RESTORE : SW_SHOW);
        SetForegroundWindow(other);
    }
    return false;
}

bool CFenroApp::InitInstance() {
    // Russian for a Russian user (or FENRO_LANGUAGE=ru); the dialog templates keep their own texts.
    WindowTexts::Choose(LanguageChoice::FromEnvironment());
    // The list view, progress bar and the other classes of the window's controls.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    CFenroDlg dialog;
    if (!dialog.Create(m_instance)) {
        return false; // nothing to show: the program ends silently
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!dialog.PreTranslateMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return false;
}

} // namespace fenro
