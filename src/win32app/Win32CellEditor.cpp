#include "win32app/Win32CellEditor.h"

#include "hexedit/HexTyping.h"
#include "win32app/WideText.h"

#include <utility>

namespace fenro {

namespace {

constexpr UINT_PTR kSubclassId = 1;

DWORD Caret(HWND edit) {
    DWORD start = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return start;
}

} // namespace

bool Win32CellEditor::Open(int row, int column, Kind kind, const std::wstring& text, Store store) {
    Cancel();
    RECT cell{};
    cell.top = column;
    cell.left = LVIR_BOUNDS;
    if (SendMessageW(m_view, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell)) ==
        0) {
        return false;
    }
    RECT client{};
    GetClientRect(m_view, &client);
    if (cell.bottom <= client.top || cell.top >= client.bottom) {
        return false;
    }
    const DWORD style =
        WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | (kind == Kind::Byte ? ES_UPPERCASE : 0);
    m_edit = CreateWindowExW(0, L"EDIT", text.c_str(), style, cell.left, cell.top, cell.right - cell.left,
                             cell.bottom - cell.top, m_view, nullptr,
                             reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(m_view, GWLP_HINSTANCE)), nullptr);
    if (m_edit == nullptr) {
        return false;
    }
    m_kind = kind;
    m_store = std::move(store);
    SendMessageW(m_edit, WM_SETFONT, static_cast<WPARAM>(SendMessageW(m_view, WM_GETFONT, 0, 0)), FALSE);
    SendMessageW(m_edit, EM_LIMITTEXT, kind == Kind::Byte ? 2 : text.size(), 0);
    if (kind == Kind::Byte) {
        SendMessageW(m_edit, EM_SETSEL, 0, -1); // a digit typed replaces the byte's two
    } else {
        SendMessageW(m_edit, EM_SETSEL, 0, 0); // characters overwrite from the start
    }
    SetWindowSubclass(m_edit, EditProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    SetFocus(m_edit);
    return true;
}

LRESULT CALLBACK Win32CellEditor::EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(edit, EditProc, kSubclassId);
        return DefSubclassProc(edit, message, wParam, lParam);
    }
    bool handled = false;
    const LRESULT result =
        reinterpret_cast<Win32CellEditor*>(self)->OnEditMessage(edit, message, wParam, lParam, handled);
    return handled ? result : DefSubclassProc(edit, message, wParam, lParam);
}

// A closing editor still gets its last messages (its focus going) after m_edit has let it go: the edit
// control's own handling takes them.
LRESULT Win32CellEditor::OnEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = edit == m_edit;
    if (!handled) {
        return 0;
    }
    switch (message) {
    case WM_GETDLGCODE:
        // Enter and Escape are the editor's, not the dialog's buttons'.
        return DLGC_WANTALLKEYS | DefSubclassProc(edit, message, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            Close(true, true);
            return 0;
        }
        if (wParam == VK_ESCAPE) {
            Close(false, true);
            return 0;
        }
        if (wParam == VK_DELETE && m_kind == Kind::Text) {
            return 0; // the text keeps its length
        }
        handled = false;
        return 0;
    case WM_CHAR: {
        const auto typed = static_cast<wchar_t>(wParam);
        if (typed == L'\r' || typed == 0x1B) {
            return 0; // Enter and Escape were taken as keys
        }
        if (m_kind == Kind::Text) {
            const DWORD caret = Caret(edit);
            if (typed == L'\b') {
                if (caret > 0) {
                    SendMessageW(edit, EM_SETSEL, caret - 1, caret - 1);
                }
                return 0;
            }
            if (typed >= 0x20) {
                if (typed < 0x7F && caret < static_cast<DWORD>(GetWindowTextLengthW(edit))) {
                    SendMessageW(edit, EM_SETSEL, caret, caret + 1); // over the character under the caret
                    DefSubclassProc(edit, message, wParam, lParam);
                }
                return 0; // anything else printable is refused
            }
            handled = false; // the edit's own keys (copy, paste, select all)
            return 0;
        }
        if (typed >= 0x20 && (typed > 0x7F || !HexTyping::DigitValue(static_cast<char>(typed)))) {
            return 0; // a byte takes hex digits only
        }
        DefSubclassProc(edit, message, wParam, lParam);
        if (typed >= 0x20 && GetWindowTextLengthW(edit) == 2) {
            Close(true, true, true);
        }
        return 0;
    }
    case WM_KILLFOCUS:
        // Stored on leaving, as the Linux window's editor is; the focus goes where it went.
        DefSubclassProc(edit, message, wParam, lParam);
        Close(true, false);
        return 0;
    default:
        handled = false;
        return 0;
    }
}

void Win32CellEditor::Close(bool store, bool refocus, bool secondDigit) {
    if (m_edit == nullptr) {
        return;
    }
    const std::wstring wide = WideText::OfWindow(m_edit);
    // Closed from here on: the focus leaving it now stores nothing more.
    const HWND edit = std::exchange(m_edit, nullptr);
    Store storeNow = std::exchange(m_store, nullptr);
    if (refocus && GetFocus() == edit) {
        SetFocus(m_view);
    }
    DestroyWindow(edit);
    if (!store || wide.empty() || !storeNow) {
        return;
    }
    std::string typed;
    for (const wchar_t c : wide) {
        typed += c < 0x7F ? static_cast<char>(c) : '\x7F';
    }
    storeNow(typed, secondDigit);
}

} // namespace fenro
