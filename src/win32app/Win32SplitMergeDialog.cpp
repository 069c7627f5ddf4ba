/*
 * Runs the modal dialog that asks for a split or merge request. Ask hands DialogProc a State on
 * its stack through DWLP_USER; Init fills the texts and the list of kinds, KindChanged relabels
 * the two file fields after the chosen kind, and NamesChanged enables OK only while both fields
 * have text. The browse buttons call the caller's Browse, and OK copies the kind and both names
 * into the State's request, which Ask returns.
 */
#include "win32app/Win32SplitMergeDialog.h"

#include "commands/MenuTable.h"
#include "files/ImageSplitFiles.h"
#include "win32app/WideText.h"
#include "win32app/WindowTexts.h"

#include "resource.h"

namespace fenro {

namespace {

// The Linux window's dialog has these texts; they are translated there.
constexpr const char* kContext = "fenro::SplitMergeDialog";

struct State {
    SplitMergeCommands::Mode mode;
    // A reference to Ask's argument, valid while the modal dialog runs.
    const Win32SplitMergeDialog::Browse& browse;
    SplitMergeCommands::Request request;
};

std::wstring Tr(const char* text) {
    return WideText::FromUtf8(WindowTexts::Tr(kContext, text));
}

bool Nibbles(HWND dialog) {
    // Index 0 is the nibbles entry, as Init adds it first; no selection (CB_ERR) counts as bytes.
    return SendDlgItemMessageW(dialog, IDC_SPLIT_KIND, CB_GETCURSEL, 0, 0) == 0;
}

std::string FieldText(HWND dialog, int id) {
    return WideText::ToUtf8(WideText::OfWindow(GetDlgItem(dialog, id)));
}

void KindChanged(HWND dialog) {
    const bool nibbles = Nibbles(dialog);
    // E.g. with "Even and odd bytes" chosen, the first field is labelled "Even bytes:" and the
    // second "Odd bytes:".
    SetDlgItemTextW(dialog, IDC_SPLIT_FIRST_LABEL, Tr(nibbles ? "&Low nibbles:" : "&Even bytes:").c_str());
    SetDlgItemTextW(dialog, IDC_SPLIT_SECOND_LABEL, Tr(nibbles ? "&High nibbles:" : "&Odd bytes:").c_str());
}

void NamesChanged(HWND dialog) {
    // The texts are not trimmed, so a name of spaces counts as given.
    const bool both =
        !FieldText(dialog, IDC_SPLIT_FIRST).empty() && !FieldText(dialog, IDC_SPLIT_SECOND).empty();
    EnableWindow(GetDlgItem(dialog, IDOK), both ? TRUE : FALSE);
}

void Init(HWND dialog, const State& state) {
    const bool split = state.mode == SplitMergeCommands::Mode::Split;
    // The commands' own captions, which their boxes share.
    SetWindowTextW(dialog, WideText::FromUtf8(WindowTexts::Core(split ? ImageSplitFiles::kSplitCaption
                                                                      : ImageSplitFiles::kMergeCaption))
                               .c_str());
    SetDlgItemTextW(dialog, IDC_SPLIT_PARTS_LABEL, Tr("Parts:").c_str());
    const HWND kind = GetDlgItem(dialog, IDC_SPLIT_KIND);
    // This order fixes the indices Nibbles relies on: nibbles at 0, bytes at 1.
    for (const char* item :
         {"Low and high nibbles (two 4-bit PROMs)", "Even and odd bytes (two chips on a 16-bit bus)"}) {
        SendMessageW(kind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Tr(item).c_str()));
    }
    // Nibbles are chosen at the start.
    SendMessageW(kind, CB_SETCURSEL, 0, 0);
    for (const int id : {IDC_SPLIT_FIRST_BROWSE, IDC_SPLIT_SECOND_BROWSE}) {
        SetDlgItemTextW(dialog, id, Tr("Browse…").c_str());
    }
    SetDlgItemTextW(dialog, IDOK, Tr(split ? "Split" : "Merge").c_str());
    SetDlgItemTextW(dialog, IDCANCEL,
                    WideText::FromUtf8(WindowTexts::Tr(MenuTable::kContext, "Cancel")).c_str());
    // The labels and OK's state are set once here; later changes arrive through CBN_SELCHANGE and
    // EN_CHANGE.
    KindChanged(dialog);
    NamesChanged(dialog);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Init(dialog, *reinterpret_cast<const State*>(lParam));
        // TRUE lets the dialog manager give the focus to the first control.
        return TRUE;
    }
    // Messages that come before WM_INITDIALOG find no State yet and are left to the default
    // handling.
    auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (message != WM_COMMAND || state == nullptr) {
        return FALSE;
    }
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case IDC_SPLIT_KIND:
        if (code == CBN_SELCHANGE) {
            KindChanged(dialog);
        }
        return TRUE;
    case IDC_SPLIT_FIRST:
    case IDC_SPLIT_SECOND:
        if (code == EN_CHANGE) {
            NamesChanged(dialog);
        }
        return TRUE;
    case IDC_SPLIT_FIRST_BROWSE:
    case IDC_SPLIT_SECOND_BROWSE:
        // A cancelled choice leaves the field as it is; setting the field's text raises EN_CHANGE,
        // which updates OK.
        if (const auto chosen = state->browse(dialog, state->mode)) {
            const int field = id == IDC_SPLIT_FIRST_BROWSE ? IDC_SPLIT_FIRST : IDC_SPLIT_SECOND;
            SetDlgItemTextW(dialog, field, WideText::FromUtf8(*chosen).c_str());
        }
        return TRUE;
    case IDOK:
        // The request is stored even when the dialog stays open below; a later OK overwrites it.
        state->request = {Nibbles(dialog) ? SplitKind::Nibbles : SplitKind::Bytes,
                          FieldText(dialog, IDC_SPLIT_FIRST), FieldText(dialog, IDC_SPLIT_SECOND)};
        if (state->request.first.empty() || state->request.second.empty()) {
            return TRUE; // Enter before both names are in
        }
        EndDialog(dialog, IDOK);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

std::optional<SplitMergeCommands::Request> Win32SplitMergeDialog::Ask(HINSTANCE instance, HWND owner,
                                                                      SplitMergeCommands::Mode mode,
                                                                      const Browse& browse) {
    // The request starts empty and is filled only on OK, the only way Ask returns it.
    State state{mode, browse, {}};
    if (DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_SPLIT_MERGE), owner, DialogProc,
                        reinterpret_cast<LPARAM>(&state)) != IDOK) {
        return std::nullopt;
    }
    return state.request;
}

} // namespace fenro
