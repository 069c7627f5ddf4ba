#pragma once

#include "win32app/WindowsApi.h"

#include <functional>
#include <string>

namespace fenro {

// Tooltips of the hex view's cells: a report list view gives a tip to a whole row at most, so one tool
// covers the view and its text is asked for the cell under the mouse; moving to another cell hides the
// tip, and resting there shows the new one.
class Win32CellTips {
public:
    // The tip (UTF-8) of the cell at a point of the view's client area; empty where there is none.
    using TipAt = std::function<std::string(POINT)>;

    Win32CellTips(HWND view, TipAt tipAt);
    ~Win32CellTips();
    Win32CellTips(const Win32CellTips&) = delete;
    Win32CellTips& operator=(const Win32CellTips&) = delete;

private:
    static LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    void Moved(POINT point);
    void Resized();

    HWND m_view;
    HWND m_tip = nullptr;
    TipAt m_tipAt;
    std::wstring m_text; // the tip of the cell under the mouse
};

} // namespace fenro
