#pragma once

#include "editing/ImageEditor.h"
#include "hexedit/ByteSelection.h"
#include "hexedit/HexCommands.h"
#include "hexedit/HexFinder.h"
#include "hexedit/HexMoves.h"
#include "hexedit/HexTyping.h"
#include "win32app/Win32CellEditor.h"
#include "win32app/Win32CellTips.h"
#include "win32app/WindowsApi.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace fenro {

class CommandGate;
class ProgrammerSession;
class Win32HexView;
class WindowInterface;

// Makes the Win32 hex view an editor of the bytes it shows, on the editing shared with the Linux window:
// a selection of cells (click, Shift+click, drag, Shift+arrows, a click on an address selects its row),
// overwrite typing of two hex digits, the editor in a cell (F2, Enter, a double click; the row's text with
// "Show text"), undo and redo, copy and paste of hex text (CF_UNICODETEXT), fill,
// transforms, find and F3, go to address, changed cells on amber, the differences listed on red (F6 and
// Shift+F6 go to them), "Show text", and the context menu with its keys. An edit changes the buffer byte
// and its cell together; the history lasts until the view is next rebuilt. Nothing changes the buffer
// while a device operation runs.
class Win32HexEditor {
public:
    // Edits the session's buffer; its checksums are the menu's "Checksums…".
    Win32HexEditor(Win32HexView& view, ProgrammerSession& session, WindowInterface& ui,
                   const CommandGate& gate);
    ~Win32HexEditor();
    Win32HexEditor(const Win32HexEditor&) = delete;
    Win32HexEditor& operator=(const Win32HexEditor&) = delete;

    // The view is made: its keys, clicks and menu come here from now on.
    void Attach(HINSTANCE instance, HWND dialog);
    // The hex view's keys, for while it has the focus.
    HACCEL Keys() const { return m_keys; }
    // A command of the hex view's menu or keys: true when it was one, now run.
    bool OnCommand(int id);
    // WM_NOTIFY: true when it was the view's drawing, now answered (DWLP_MSGRESULT is set).
    bool OnNotify(NMHDR* header);

    void SetEditingEnabled(bool enabled);
    bool HasUnsavedEdits() const { return m_editor.HasUnsavedEdits(); }
    // The buffer's first size bytes were written to a file or burned.
    void Saved(std::size_t size);

private:
    static LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    LRESULT OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    bool MayEdit() const;
    void Rebuilt();
    // The byte under a point of the view's client area; a row's first byte for its address and text
    // cells. column: the view's column there (0 the address, HexViewRows::kTextColumn the text).
    std::optional<std::size_t> AddressAt(POINT point, int* column = nullptr) const;
    // The tooltip of the byte cell at point; empty elsewhere.
    std::string CellTip(POINT point) const;
    void MoveTo(std::size_t address, bool extend);
    void Typed(wchar_t character);
    void Key(WPARAM key);
    // F6 and Shift+F6: the current cell goes to the next / previous marked difference.
    void GoToMark(bool forward);
    void ShowMenu(POINT screen);
    void Copy();
    void Paste();
    void Fill();
    // F2, Enter or a double click: the editor in the current byte's cell.
    void EditByte();
    // A double click on a row's text: the editor in its text cell.
    void EditText(int row);
    void GoToAddress();
    std::optional<HexFinder::Query> AskFind(const HexFinder::Query& last);
    void ShowText(bool shown);
    void ScrollToTop(std::size_t address);

    Win32HexView& m_view;
    ProgrammerSession& m_session;
    std::span<std::uint8_t> m_image;
    WindowInterface& m_ui;
    const CommandGate& m_gate;
    ImageEditor m_editor;
    HexCommands m_commands;
    ByteSelection m_selection;
    HexTyping m_typing;
    HexFinder m_finder;
    HINSTANCE m_instance = nullptr;
    HWND m_dialog = nullptr;
    HACCEL m_keys = nullptr;
    bool m_showText = false;
    std::unique_ptr<Win32CellTips> m_tips;
    std::unique_ptr<Win32CellEditor> m_cellEditor;
};

} // namespace fenro
