#include "win32app/Win32CellTips.h"

#include "win32app/WideText.h"

#include <utility>

namespace fenro {

namespace {

constexpr UINT_PTR kSubclassId = 2; // the hex editor's own subclass of the view is 1
constexpr UINT_PTR kToolId = 1;
constexpr int kTipWidth = 400; // wide enough for one line; the width makes the tip take line breaks

TOOLINFOW Tool(HWND view) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = view;
    tool.uId = kToolId;
    GetClientRect(view, &tool.rect);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    return tool;
}

} // namespace

Win32CellTips::Win32CellTips(HWND view, TipAt tipAt) : m_view(view), m_tipAt(std::move(tipAt)) {
    m_tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, view, nullptr,
                            reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(view, GWLP_HINSTANCE)), nullptr);
    if (m_tip == nullptr) {
        return; // the view works without its tips
    }
    TOOLINFOW tool = Tool(view);
    SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, kTipWidth);
    SetWindowSubclass(view, ViewProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

Win32CellTips::~Win32CellTips() {
    if (m_tip != nullptr) {
        RemoveWindowSubclass(m_view, ViewProc, kSubclassId);
        DestroyWindow(m_tip);
    }
}

LRESULT CALLBACK Win32CellTips::ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
    auto* tips = reinterpret_cast<Win32CellTips*>(self);
    switch (message) {
    case WM_MOUSEMOVE:
        tips->Moved(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        break;
    case WM_SIZE:
        tips->Resized();
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->hwndFrom == tips->m_tip && header->code == TTN_GETDISPINFOW) {
            // Empty text: no tip where there is no cell.
            reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = tips->m_text.data();
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void Win32CellTips::Moved(POINT point) {
    std::wstring text = WideText::FromUtf8(m_tipAt(point));
    if (text == m_text) {
        return;
    }
    m_text = std::move(text);
    SendMessageW(m_tip, TTM_POP, 0, 0); // the old cell's tip goes; resting on this one shows its own
}

void Win32CellTips::Resized() {
    TOOLINFOW tool = Tool(m_view);
    SendMessageW(m_tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace fenro
