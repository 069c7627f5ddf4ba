#pragma once

#include "win32app/WindowsApi.h"

#include <functional>
#include <string>

namespace fenro {

// The hex view's editor in a cell, as the Linux window has it: an edit control laid over the cell. A byte
// cell takes one or two hex digits, and the second stores the byte at once; the row's text cell overwrites
// its characters with printable ASCII (Backspace only steps back, so the text keeps its length). Enter,
// or the focus going elsewhere, stores what it holds; Escape closes it without.
class Win32CellEditor {
public:
    enum class Kind { Byte, Text };
    // What the editor holds when it is stored: the digits of a byte cell, or the row's text (ASCII; a
    // character beyond it comes as 0x7F, which is refused). secondDigit: the second digit stored it, so
    // the next byte may become current.
    using Store = std::function<void(const std::string& typed, bool secondDigit)>;

    explicit Win32CellEditor(HWND view) : m_view(view) {}
    ~Win32CellEditor() { Cancel(); }
    Win32CellEditor(const Win32CellEditor&) = delete;
    Win32CellEditor& operator=(const Win32CellEditor&) = delete;

    // Opens over the cell (row, column of the view) with its text; false when the cell is not on screen.
    bool Open(int row, int column, Kind kind, const std::wstring& text, Store store);
    bool IsOpen() const { return m_edit != nullptr; }
    // Stores what it holds and closes; the view takes the focus back.
    void Commit() { Close(true, true); }
    // Closes without storing (editing stopped, the view was filled anew).
    void Cancel() { Close(false, false); }

private:
    static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    LRESULT OnEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    // Closes the edit control; store: what it holds is stored; refocus: the view takes the focus.
    void Close(bool store, bool refocus, bool secondDigit = false);

    HWND m_view;
    HWND m_edit = nullptr;
    Kind m_kind = Kind::Byte;
    Store m_store;
};

} // namespace fenro
