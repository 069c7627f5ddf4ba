/*
 * Replaces a dialog's placeholder control with an owner-data list view whose cell texts come on
 * demand from m_rows. Attach must run before anything else. Show and Clear reset the rows, the
 * difference marks and the held digit, set the row count, then call m_rebuilt. SetBytes and
 * SetHeldDigit redraw only the affected rows. OnNotify answers LVN_GETDISPINFOW and puts the one
 * typed digit in place of the held address's cell.
 */
#include "win32app/Win32HexView.h"

#include "win32app/WideText.h"
#include "win32app/WindowTexts.h"

#include <algorithm>
#include <string>

namespace fenro {

void Win32HexView::Attach(HWND dialog, int id) {
    // The new view takes over the old control's place, styles, font and id, so the dialog layout
    // and GetDlgItem still find it.
    HWND old = GetDlgItem(dialog, id);
    RECT place{};
    GetWindowRect(old, &place);
    // Two POINTs are the RECT's corners, converted from screen coordinates to the dialog's client
    // coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(old, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(old, GWL_EXSTYLE));
    const auto font = SendMessageW(old, WM_GETFONT, 0, 0);
    // With LVS_OWNERDATA the list keeps no text and asks for each visible cell through
    // LVN_GETDISPINFOW.
    m_view = CreateWindowExW(exStyle, WC_LISTVIEWW, L"", style | LVS_OWNERDATA, place.left, place.top,
                             place.right - place.left, place.bottom - place.top, dialog,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE)), nullptr);
    SendMessageW(m_view, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    // Right behind the old one in the z order, which is the tab order, before the old one goes.
    SetWindowPos(m_view, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    DestroyWindow(old);
    AddColumns();
}

void Win32HexView::AddColumns() {
    SendMessageW(m_view, LVM_DELETEALLITEMS, 0, 0);
    RECT client{};
    GetClientRect(m_view, &client);
    const int width = client.right - client.left; // measured once: the widths stay
    m_clientWidth = width;
    for (int column = 0; column < HexViewRows::kColumns; ++column) {
        std::wstring header =
            WideText::FromUtf8(WindowTexts::Tr("HexViewModel", HexViewRows::Header(column).c_str()));
        LVCOLUMNW description{};
        description.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        description.fmt = LVCFMT_LEFT;
        description.cx = HexViewRows::Width(column, width);
        description.pszText = header.data();
        SendMessageW(m_view, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&description));
    }
}

void Win32HexView::Clear() {
    m_rows.Clear();
    m_marks.Clear();
    m_held.reset();
    SetRowCount();
    // The callback may be unset; when set, it lets the owner re-sync with the rebuilt rows.
    if (m_rebuilt) {
        m_rebuilt();
    }
}

void Win32HexView::Show(std::span<const std::uint8_t> bytes) {
    m_rows.Show(bytes);
    m_marks.Clear();
    m_held.reset();
    SetRowCount();
    // Scrolls to the first row only when there is one.
    if (m_rows.Rows() > 0) {
        SendMessageW(m_view, LVM_ENSUREVISIBLE, 0, FALSE);
    }
    if (m_rebuilt) {
        m_rebuilt();
    }
}

void Win32HexView::SetBytes(std::size_t address, std::span<const std::uint8_t> bytes) {
    m_rows.Set(address, bytes);
    // Expects at least one byte, since the last row is found from the final byte's address. For
    // example, if kBytesPerRow were 16, two bytes at address 31 would redraw rows 1 and 2.
    const auto first = static_cast<WPARAM>(address / HexViewRows::kBytesPerRow);
    const auto last = static_cast<LPARAM>((address + bytes.size() - 1) / HexViewRows::kBytesPerRow);
    SendMessageW(m_view, LVM_REDRAWITEMS, first, last);
}

void Win32HexView::SetHeldDigit(std::size_t address, std::optional<char> digit) {
    // The address is stored even when digit is empty, and that empty value ends the hold. The row
    // is redrawn either way.
    m_heldAddress = address;
    m_held = digit;
    const auto row = static_cast<WPARAM>(address / HexViewRows::kBytesPerRow);
    SendMessageW(m_view, LVM_REDRAWITEMS, row, static_cast<LPARAM>(row));
}

void Win32HexView::SetTextColumn(bool shown) {
    // Returning early means the column is never inserted twice or deleted when it is absent.
    if (shown == m_rows.TextColumnShown()) {
        return;
    }
    m_rows.SetTextColumn(shown);
    if (shown) {
        wchar_t header[] = L"Text";
        LVCOLUMNW description{};
        description.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        description.fmt = LVCFMT_LEFT;
        description.cx = HexViewRows::Width(0, m_clientWidth); // eight characters, as wide as the address
        description.pszText = header;
        SendMessageW(m_view, LVM_INSERTCOLUMNW, HexViewRows::kTextColumn,
                     reinterpret_cast<LPARAM>(&description));
    } else {
        SendMessageW(m_view, LVM_DELETECOLUMN, HexViewRows::kTextColumn, 0);
    }
    Redraw();
}

void Win32HexView::Redraw() const {
    InvalidateRect(m_view, nullptr, FALSE);
}

void Win32HexView::Mark(const DifferenceTable& table) {
    m_marks.Mark(table);
    Redraw();
}

void Win32HexView::SetRowCount() {
    // This sets the virtual row count, and the erase is needed because rows may have gone.
    SendMessageW(m_view, LVM_SETITEMCOUNT, static_cast<WPARAM>(m_rows.Rows()), 0);
    InvalidateRect(m_view, nullptr, TRUE);
}

bool Win32HexView::OnNotify(NMHDR* header) {
    // Other controls' and other notifications return false so the dialog handles them.
    if (header->hwndFrom != m_view || header->code != LVN_GETDISPINFOW) {
        return false;
    }
    // The notification is the larger structure that starts with this header.
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
    if ((item.mask & LVIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0) {
        std::string text = m_rows.Cell(item.iItem, item.iSubItem); // ASCII
        // The held digit stands alone in place of the byte's two digits until the second digit is
        // typed.
        if (m_held && m_rows.AddressOf(item.iItem, item.iSubItem) == static_cast<long long>(m_heldAddress)) {
            text = std::string(1, *m_held);
        }
        // The text is cut to leave room for the terminator; copy_n widens each ASCII char to
        // wchar_t.
        const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
        std::copy_n(text.begin(), length, item.pszText);
        item.pszText[length] = L'\0';
    }
    // This is true for every display request from the view, even when no text was asked for.
    return true;
}

} // namespace fenro
