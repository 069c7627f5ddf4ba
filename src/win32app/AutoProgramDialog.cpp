/*
 * Shows the auto-program dialog modally for one ROM type row and returns the steps ticked, or
 * nothing when cancelled. Ask passes an Exchange through DialogBoxParamW's lParam. WM_INITDIALOG
 * keeps that pointer in DWLP_USER and fills the device name and boxes from AutoProgram's defaults
 * and abilities. IDOK writes the ticked steps back into the Exchange before the dialog ends.
 */
#include "win32app/AutoProgramDialog.h"

#include "programmer/RomTypeTable.h"
#include "win32app/WideText.h"

#include "resource.h"

namespace fenro {

namespace {

// Lives on Ask's stack for the whole modal dialog, so the pointer kept in DWLP_USER stays valid
// until EndDialog returns.
struct Exchange {
    int row;
    AutoProgram::Steps steps;
};

void SetBox(HWND dialog, int id, bool enabled, bool checked) {
    EnableWindow(GetDlgItem(dialog, id), enabled ? TRUE : FALSE);
    CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

// A disabled box counts as unticked even if checked, so a step the row cannot do is never
// returned.
bool Ticked(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) && IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        const auto& exchange = *reinterpret_cast<const Exchange*>(lParam);
        const std::string_view name = RomTypeTable::Row(exchange.row).name;
        SetDlgItemTextW(dialog, IDC_AUTO_DEVICE, WideText::FromUtf8(name).c_str());
        const AutoProgram::Steps defaults = AutoProgram::Defaults(exchange.row);
        SetBox(dialog, IDC_AUTO_ERASE, AutoProgram::CanErase(exchange.row), defaults.erase);
        SetBox(dialog, IDC_AUTO_CHECK, AutoProgram::CanCheck(exchange.row), defaults.check);
        // Shown ticked but disabled, and never read back: Steps holds only erase, check and
        // verify, in that order.
        SetBox(dialog, IDC_AUTO_BURN, false, true); // the point of it all
        SetBox(dialog, IDC_AUTO_VERIFY, true, defaults.verify);
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    const int id = LOWORD(wParam);
    if (id == IDOK) {
        auto& exchange = *reinterpret_cast<Exchange*>(GetWindowLongPtrW(dialog, DWLP_USER));
        exchange.steps = {Ticked(dialog, IDC_AUTO_ERASE), Ticked(dialog, IDC_AUTO_CHECK),
                          Ticked(dialog, IDC_AUTO_VERIFY)};
    }
    if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id);
        return TRUE;
    }
    return FALSE;
}

} // namespace

std::optional<AutoProgram::Steps> AutoProgramDialog::Ask(HINSTANCE instance, HWND owner, int row) {
    Exchange exchange{row, {}};
    const INT_PTR answer = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_AUTO_PROGRAM), owner, DialogProc,
                                           reinterpret_cast<LPARAM>(&exchange));
    // Cancel, closing the dialog, or a failed DialogBoxParamW (-1) all give nothing.
    if (answer != IDOK) {
        return std::nullopt;
    }
    return exchange.steps;
}

} // namespace fenro
