/*
 * Shows a difference table in a modal dialog. Run wraps the table in DifferenceTexts, builds a
 * State on its own stack and passes its address to DialogBoxParamW; WM_INITDIALOG keeps that
 * address in DWLP_USER so later messages can find it. Fill sets the captions, measures and inserts
 * the columns, and gives the owner-data list only a row count. The list then asks GiveCell for
 * each cell it draws. "Save list…" calls the caller's save function only while the texts allow
 * saving.
 */
#include "win32app/Win32DifferencesDialog.h"

#include "hexedit/DifferenceTexts.h"
#include "ui/DifferenceTable.h"
#include "win32app/WideText.h"
#include "win32app/WindowTexts.h"

#include "resource.h"

#include <algorithm>
#include <string>

namespace fenro {

namespace {

// Lives on Run's stack for the whole modal run; save refers to Run's argument, which outlives the
// dialog because DialogBoxParamW returns only after the dialog has ended.
struct State {
    DifferenceTexts texts;
    const std::function<void(HWND)>& save;
};

std::wstring Tr(const char* text) {
    return WideText::FromUtf8(WindowTexts::Tr(DifferenceTexts::kContext, text));
}

// Wide enough for the header and the cells of the first rows (an address, a byte, "needs erase").
int ColumnWidth(HWND list, const DifferenceTexts& texts, std::size_t column) {
    // Only the first 256 rows are measured, so a long table does not cost one text measurement per
    // row; a wider cell further down may not fit its column.
    constexpr std::size_t kRowsMeasured = 256;
    constexpr int kPadding = 16; // the list's own margins around a cell's text
    const auto width = [list](const std::string& text) {
        const std::wstring wide = WideText::FromUtf8(text);
        return static_cast<int>(
            SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(wide.c_str())));
    };
    int widest = width(texts.Header(column));
    for (std::size_t row = 0; row < std::min(texts.Rows(), kRowsMeasured); ++row) {
        widest = std::max(widest, width(texts.Cell(row, column)));
    }
    // For example, a header 40 pixels wide and cells no wider than 56 give a column 72 pixels
    // wide.
    return widest + kPadding;
}

void Fill(HWND dialog, State& state) {
    SetWindowTextW(dialog, Tr(DifferenceTexts::kCaption).c_str());
    SetDlgItemTextW(dialog, IDC_DIFF_SUMMARY, WideText::FromUtf8(state.texts.Summary()).c_str());
    SetDlgItemTextW(dialog, IDC_DIFF_SAVE, Tr(DifferenceTexts::kSave).c_str());
    SetDlgItemTextW(dialog, IDCANCEL, Tr(DifferenceTexts::kClose).c_str());
    // The button is greyed when the texts forbid saving, and the WM_COMMAND handler checks MaySave
    // again before calling save.
    EnableWindow(GetDlgItem(dialog, IDC_DIFF_SAVE), state.texts.MaySave() ? TRUE : FALSE);

    HWND list = GetDlgItem(dialog, IDC_DIFF_LIST);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (std::size_t column = 0; column < DifferenceTexts::kColumns; ++column) {
        std::wstring header = WideText::FromUtf8(state.texts.Header(column));
        LVCOLUMNW description{};
        description.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        description.fmt = LVCFMT_LEFT;
        description.cx = ColumnWidth(list, state.texts, column);
        description.pszText = header.data();
        SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&description));
    }
    // The last column takes the room that is left.
    SendMessageW(list, LVM_SETCOLUMNWIDTH, DifferenceTexts::kColumns - 1, LVSCW_AUTOSIZE_USEHEADER);
    // With owner data no items are inserted; setting the count is what makes the rows exist for
    // the list.
    SendMessageW(list, LVM_SETITEMCOUNT, state.texts.Rows(), 0);
}

// LVN_GETDISPINFO: the text of a visible cell.
void GiveCell(const State& state, NMLVDISPINFOW& info) {
    LVITEMW& item = info.item;
    // Nothing is written unless the list asked for text, supplied a buffer with room for at least
    // the terminator, and named a non-negative row and column.
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0 || item.iItem < 0 ||
        item.iSubItem < 0) {
        return;
    }
    const std::wstring text = WideText::FromUtf8(
        state.texts.Cell(static_cast<std::size_t>(item.iItem), static_cast<std::size_t>(item.iSubItem)));
    // Longer text is cut to cchTextMax - 1 characters so the terminator still fits; with a
    // 260-character buffer, a 300-character cell shows its first 259.
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    std::copy_n(text.begin(), length, item.pszText);
    item.pszText[length] = L'\0';
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Stored before Fill, so any message that reaches the procedure from here on finds the
        // state.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Fill(dialog, *reinterpret_cast<State*>(lParam));
        return TRUE; // the focus goes to the table
    }
    auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(dialog, DWLP_USER));
    // Messages that arrive before WM_INITDIALOG find no state yet and are left to the dialog
    // manager.
    if (state == nullptr) {
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->idFrom == IDC_DIFF_LIST && header->code == LVN_GETDISPINFOW) {
            GiveCell(*state, *reinterpret_cast<NMLVDISPINFOW*>(lParam));
            return TRUE;
        }
        return FALSE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    switch (LOWORD(wParam)) {
    case IDC_DIFF_SAVE:
        // The save function is checked for emptiness, and saving is checked again, even though the
        // button is greyed when saving is not allowed.
        if (state->save && state->texts.MaySave()) {
            state->save(dialog);
        }
        return TRUE;
    case IDOK:
    case IDCANCEL:
        // Enter and Close end the dialog the same way; Run ignores the result.
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void Win32DifferencesDialog::Run(HINSTANCE instance, HWND owner, const DifferenceTable& table,
                                 const std::function<void(HWND dialog)>& save) {
    State state{DifferenceTexts(table, [](const std::string& text) { return WindowTexts::Core(text); }),
                save};
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_DIFFERENCES), owner, DialogProc,
                    reinterpret_cast<LPARAM>(&state));
}

} // namespace fenro
