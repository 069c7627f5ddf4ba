#pragma once

#include "win32app/HexViewRows.h"
#include "win32app/WindowsApi.h"

#include <cstdint>
#include <span>

namespace fenro {

// The hex view (control 1003) as an owner-data report list view: the list asks for the text of each
// visible cell (LVN_GETDISPINFO), so showing 65,536 bytes is one item count, not 8,192 inserted rows.
class Win32HexView {
public:
    // The template's list view has no owner data, which cannot be switched on later: it is made again
    // with it, at the same place, id, font and tab position, then given its nine columns.
    void Attach(HWND dialog, int id);
    HWND Handle() const { return m_view; }

    void Clear();
    void Show(std::span<const std::uint8_t> bytes);
    // WM_NOTIFY of the view: true when it was a request for a cell's text, now answered.
    bool OnNotify(NMHDR* header);

private:
    void AddColumns();
    void SetRowCount();

    HWND m_view = nullptr;
    HexViewRows m_rows;
};

} // namespace fenro
