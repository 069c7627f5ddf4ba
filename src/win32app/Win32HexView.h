#pragma once

#include "hexedit/MarkedCells.h"
#include "win32app/HexViewRows.h"
#include "win32app/WindowsApi.h"

#include <cstdint>
#include <functional>
#include <optional>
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

    // Told after every Show and Clear: the view was rebuilt.
    void OnRebuilt(std::function<void()> rebuilt) { m_rebuilt = std::move(rebuilt); }
    const HexViewRows& Rows() const { return m_rows; }
    // Edited bytes from address on: their cells are drawn again.
    void SetBytes(std::size_t address, std::span<const std::uint8_t> bytes);
    // The first digit typed for the byte at address, shown in its cell until the second comes.
    void SetHeldDigit(std::size_t address, std::optional<char> digit);
    // "Show text": a tenth column "Text" with each row as characters.
    void SetTextColumn(bool shown);
    // Draws the visible cells again (the selection or the marks changed).
    void Redraw() const;
    // The cells of the differences listed are marked until the view is next rebuilt.
    void Mark(const DifferenceTable& table);
    const MarkedCells& Marks() const { return m_marks; }

private:
    void AddColumns();
    void SetRowCount();

    HWND m_view = nullptr;
    HexViewRows m_rows;
    MarkedCells m_marks;
    std::function<void()> m_rebuilt;
    std::size_t m_heldAddress = 0;
    std::optional<char> m_held;
    int m_clientWidth = 0;
};

} // namespace fenro
