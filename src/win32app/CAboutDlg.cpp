/*
 * Shows the About box modally and waits for it to end. Its procedure keeps the default focus on
 * open, and OK or Cancel ends the dialog with that command's id.
 */
#include "win32app/CAboutDlg.h"

#include "resource.h"

namespace fenro {

namespace {

// Returning FALSE for every other message leaves it to the dialog manager's default handling.
INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

} // namespace

void CAboutDlg::DoModal(HINSTANCE instance, HWND owner) {
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_ABOUTBOX), owner, AboutProc, 0);
}

} // namespace fenro
