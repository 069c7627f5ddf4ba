/*
 * Runs the hex view's modal one-line question. Ask builds a State on its stack and passes its
 * address to the dialog; PromptProc keeps it in DWLP_USER, fills the controls from it at
 * WM_INITDIALOG, and on OK writes the text and the hex choice back into it. Ask returns that
 * answer only when the dialog ended with IDOK.
 */
#include "win32app/Win32Prompt.h"

#include "commands/MenuTable.h"
#include "win32app/WideText.h"
#include "win32app/WindowTexts.h"

#include "resource.h"

namespace fenro {

namespace {

struct State {
    // References to the caller's strings; they stay valid because Ask waits inside DialogBoxParamW
    // until the dialog ends.
    const std::string& caption;
    const std::string& label;
    // Starts as the initial answer and is overwritten only on OK, so a cancel leaves it untouched.
    Win32Prompt::Answer answer;
    bool withChoice;
};

INT_PTR CALLBACK PromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        const auto* state = reinterpret_cast<State*>(lParam);
        SetWindowTextW(dialog, WideText::FromUtf8(state->caption).c_str());
        SetDlgItemTextW(dialog, IDC_PROMPT_LABEL, WideText::FromUtf8(state->label).c_str());
        const auto say = [dialog](int id, const char* context, const char* text) {
            SetDlgItemTextW(dialog, id, WideText::FromUtf8(WindowTexts::Tr(context, text)).c_str());
        };
        say(IDC_PROMPT_HEX, "FindDialog", "&Hex bytes");
        say(IDC_PROMPT_CHARACTERS, "FindDialog", "&Text");
        say(IDCANCEL, MenuTable::kContext, "Cancel");
        SetDlgItemTextW(dialog, IDC_PROMPT_TEXT, WideText::FromUtf8(state->answer.text).c_str());
        // The radio pair is set from initial.hex even when it is hidden below, so OK without the
        // choice returns that value unchanged.
        CheckRadioButton(dialog, IDC_PROMPT_HEX, IDC_PROMPT_CHARACTERS,
                         state->answer.hex ? IDC_PROMPT_HEX : IDC_PROMPT_CHARACTERS);
        for (const int id : {IDC_PROMPT_HEX, IDC_PROMPT_CHARACTERS}) {
            ShowWindow(GetDlgItem(dialog, id), state->withChoice ? SW_SHOW : SW_HIDE);
        }
        // The whole initial text is selected, so typing replaces it.
        SendDlgItemMessageW(dialog, IDC_PROMPT_TEXT, EM_SETSEL, 0, -1);
        SetFocus(GetDlgItem(dialog, IDC_PROMPT_TEXT));
        return FALSE; // the focus is set
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    const int id = LOWORD(wParam);
    if (id == IDOK) {
        auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(dialog, DWLP_USER));
        state->answer.text = WideText::ToUtf8(WideText::OfWindow(GetDlgItem(dialog, IDC_PROMPT_TEXT)));
        // Read from the button whether it is shown or hidden.
        state->answer.hex = IsDlgButtonChecked(dialog, IDC_PROMPT_HEX) == BST_CHECKED;
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

} // namespace

std::optional<Win32Prompt::Answer> Win32Prompt::Ask(HINSTANCE instance, HWND parent,
                                                    const std::string& caption, const std::string& label,
                                                    const Answer& initial, bool withChoice) {
    State state{caption, label, initial, withChoice};
    if (DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_HEX_PROMPT), parent, PromptProc,
                        reinterpret_cast<LPARAM>(&state)) != IDOK) {
        return std::nullopt;
    }
    return state.answer;
}

} // namespace fenro
