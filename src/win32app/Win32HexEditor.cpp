/*
 * Turns the hex view into an editor. It subclasses the view to take keys, clicks and context
 * menus, and it keeps the selection and the current byte. Typed hex digits pass through HexTyping
 * into ImageEditor writes on the session's buffer, and each cell is coloured during the view's
 * custom draw. Writes flow back to the view through the editor's change callback, and a rebuilt
 * view resets the editor, the selection and any held digit. Attach must run once the view has a
 * window, since it installs the subclass, the cell tips and the cell editor; commands from the
 * menus pass the gate and the command set's enabled state.
 */
#include "win32app/Win32HexEditor.h"

#include "commands/CommandGate.h"
#include "commands/CommandId.h"
#include "commands/MenuTable.h"
#include "hexedit/HexCopy.h"
#include "session/ProgrammerSession.h"
#include "win32app/RegistrySettings.h"
#include "win32app/WideText.h"
#include "win32app/Win32HexMenu.h"
#include "win32app/Win32HexView.h"
#include "win32app/Win32Prompt.h"
#include "win32app/WindowTexts.h"

#include "resource.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace fenro {

namespace {

constexpr const wchar_t* kShowTextSetting = L"ShowText";
// A row holds kRow bytes: a byte's row is address / kRow, and its list column is address % kRow +
// 1, because column 0 shows the address.
constexpr std::size_t kRow = HexMoves::kBytesPerRow;
// Amber and red as the Linux window blends them over a white background.
constexpr COLORREF kChanged = RGB(255, 218, 145);
constexpr COLORREF kMarked = RGB(244, 167, 167);

} // namespace

// The finder reads the shown bytes, starts searching from the current byte, and uses the last
// callback to select a match and move to it.
Win32HexEditor::Win32HexEditor(Win32HexView& view, ProgrammerSession& session, WindowInterface& ui,
                               const CommandGate& gate)
    : m_view(view), m_session(session), m_image(session.Buffer().Bytes()), m_ui(ui), m_gate(gate),
      m_editor(m_image), m_commands(m_editor, ui),
      m_finder({[this] { return m_view.Rows().Bytes().Bytes(); }, [this] { return m_selection.Current(); },
                [this](std::size_t first, std::size_t count) {
                    m_selection.SelectBytes(first, count);
                    MoveTo(first, true);
                }},
               ui) {
    m_editor.OnChange([this](std::size_t address, std::size_t count) {
        // Each write repaints only the span that was written: the view is given the new bytes from
        // the image at that address.
        m_view.SetBytes(address, m_image.subspan(address, count));
    });
    // A view that has been filled anew makes the edit state stale, so Rebuilt resets it.
    m_view.OnRebuilt([this] { Rebuilt(); });
}

Win32HexEditor::~Win32HexEditor() {
    // The cell editor and the tips go first, each undoing what it set on the view; then the
    // accelerator table and this editor's own subclass are removed.
    m_cellEditor.reset();
    m_tips.reset();
    if (m_keys != nullptr) {
        DestroyAcceleratorTable(m_keys);
    }
    if (m_view.Handle() != nullptr) {
        RemoveWindowSubclass(m_view.Handle(), ViewProc, 1);
    }
}

void Win32HexEditor::Attach(HINSTANCE instance, HWND dialog) {
    m_instance = instance;
    m_dialog = dialog;
    m_keys = Win32HexMenu::Keys();
    // The id 1 must match the one used for the removal in the destructor; the tips add their own
    // subclass to the same view.
    SetWindowSubclass(m_view.Handle(), ViewProc, 1, reinterpret_cast<DWORD_PTR>(this));
    m_tips = std::make_unique<Win32CellTips>(m_view.Handle(), [this](POINT point) { return CellTip(point); });
    m_cellEditor = std::make_unique<Win32CellEditor>(m_view.Handle());
    // Whether the text column shows is restored from the registry, and it is off at first start.
    ShowText(RegistrySettings::Load(kShowTextSetting, false));
}

bool Win32HexEditor::MayEdit() const {
    // Editing needs both the Edit byte item enabled and the gate letting idle-only commands
    // through.
    return m_commands.ItemEnabled(ID_EDIT_BYTE) && m_gate.Allows(CommandGate::Kind::WhenIdle);
}

void Win32HexEditor::Rebuilt() {
    if (m_cellEditor) {
        m_cellEditor->Cancel(); // its cell may be gone
    }
    // The editor takes the view's new byte count as its shown size, and the selection is reset to
    // that size.
    m_editor.Reset(m_view.Rows().Bytes().Count());
    m_selection.Reset(m_editor.ShownSize());
    // A digit typed before the rebuild would belong to a byte that may have changed.
    m_typing.Drop();
}

void Win32HexEditor::SetEditingEnabled(bool enabled) {
    m_commands.SetEnabled(enabled);
    if (!enabled) {
        if (m_cellEditor) {
            m_cellEditor->Cancel();
        }
        m_typing.Drop();
        // The mark of a held digit is cleared from the current cell, so no half-typed byte stays
        // on screen.
        m_view.SetHeldDigit(m_selection.Current(), std::nullopt);
    }
}

void Win32HexEditor::Saved(std::size_t size) {
    // Edits past what was written are still unsaved.
    if (size >= m_editor.ShownSize()) {
        m_editor.MarkSaved();
    }
}

// --- the view's messages ---

LRESULT CALLBACK Win32HexEditor::ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self) {
    bool handled = false;
    const LRESULT result =
        reinterpret_cast<Win32HexEditor*>(self)->OnViewMessage(message, wParam, lParam, handled);
    // Messages that OnViewMessage leaves unhandled go on to the next subclass and then to the
    // list.
    return handled ? result : DefSubclassProc(window, message, wParam, lParam);
}

LRESULT Win32HexEditor::OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    const HWND view = m_view.Handle();
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // handled starts out true, and each case that wants the list's own behaviour sets it back to
    // false.
    handled = true;
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter opens the cell's editor instead of pressing the dialog's default button.
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        const bool enter = key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN;
        // Arrow keys and characters are always requested; the message itself is requested only for
        // Enter.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (enter ? DLGC_WANTMESSAGE : 0);
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
        if (m_cellEditor && m_cellEditor->IsOpen()) {
            m_cellEditor->Commit(); // it would stay where its cell was
        }
        // The scroll itself is left to the list.
        handled = false;
        return 0;
    case WM_CHAR:
        Typed(static_cast<wchar_t>(wParam));
        return 0; // the list's own search by typing stays off
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
            Key(wParam);
            return 0;
        case VK_RETURN:
            EditByte();
            return 0;
        default:
            handled = false;
            return 0;
        }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(view);
        int column = 0;
        // A click on no byte still takes the focus but does nothing more, and the list never sees
        // the click.
        if (const auto address = AddressAt(point, &column)) {
            const bool shift = (wParam & MK_SHIFT) != 0;
            const bool addressColumn = column == 0;
            // A double click on a byte opens the byte editor, and on the text column the row's
            // text editor; Shift, or a click on the address column, turns it into a plain click.
            if (message == WM_LBUTTONDBLCLK && !shift && !addressColumn) {
                if (column == HexViewRows::kTextColumn) {
                    EditText(static_cast<int>(*address / kRow));
                } else {
                    MoveTo(*address, false);
                    EditByte();
                }
                return 0;
            }
            if (addressColumn && !shift) {
                // The whole row.
                MoveTo(std::min(*address + kRow - 1, m_selection.Count() - 1), false);
                MoveTo(*address, true);
                m_selection.SelectBytes(*address, kRow);
            } else {
                MoveTo(*address, shift);
            }
            // Capture lets a drag keep extending the selection outside the view until the button
            // comes up.
            SetCapture(view);
        }
        return 0; // the list never selects rows of its own
    }
    case WM_MOUSEMOVE:
        // Only a drag that started with a click on a byte is followed; other mouse moves go on to
        // the list.
        if ((wParam & MK_LBUTTON) != 0 && GetCapture() == view) {
            if (const auto address = AddressAt(point)) {
                if (*address != m_selection.Current()) {
                    MoveTo(*address, true);
                }
            }
            return 0;
        }
        handled = false;
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == view) {
            ReleaseCapture();
        }
        return 0;
    case WM_RBUTTONDOWN: {
        SetFocus(view);
        // A right click inside the selection keeps it, so the menu acts on all of it; a right
        // click elsewhere moves to the clicked byte first.
        if (const auto address = AddressAt(point); address && !m_selection.Contains(*address)) {
            MoveTo(*address, false);
        }
        POINT screen = point;
        ClientToScreen(view, &screen);
        ShowMenu(screen);
        return 0;
    }
    case WM_CONTEXTMENU: {
        POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (lParam == -1) { // from the keyboard: at the current cell
            RECT cell{};
            // LVM_GETSUBITEMRECT takes the subitem in top and the kind of rectangle in left; the
            // current byte's column is its place in the row plus one.
            cell.top = static_cast<LONG>(m_selection.Current() % kRow + 1);
            cell.left = LVIR_BOUNDS;
            const bool shown = m_selection.Count() > 0 &&
                               SendMessageW(view, LVM_GETSUBITEMRECT, m_selection.Current() / kRow,
                                            reinterpret_cast<LPARAM>(&cell)) != 0;
            // With no bytes, or no rectangle from the list, the menu opens at the view's top-left
            // corner.
            screen = shown ? POINT{cell.left, cell.bottom} : POINT{0, 0};
            ClientToScreen(view, &screen);
        }
        ShowMenu(screen);
        return 0;
    }
    default:
        handled = false;
        return 0;
    }
}

std::optional<std::size_t> Win32HexEditor::AddressAt(POINT point, int* column) const {
    LVHITTESTINFO hit{};
    hit.pt = point;
    // A negative result, or no row, means the point lies on no row.
    if (SendMessageW(m_view.Handle(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0 ||
        hit.iItem < 0) {
        return std::nullopt;
    }
    if (column != nullptr) {
        *column = hit.iSubItem;
    }
    // The address column and the text column both stand for the row's first byte, which is the
    // address of column 1.
    if (hit.iSubItem == 0 || hit.iSubItem == HexViewRows::kTextColumn) {
        // A negative address from AddressOf means no byte lies there.
        const long long first = m_view.Rows().AddressOf(hit.iItem, 1);
        return first < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(first));
    }
    const long long address = m_view.Rows().AddressOf(hit.iItem, hit.iSubItem);
    return address < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(address));
}

std::string Win32HexEditor::CellTip(POINT point) const {
    int column = 0;
    const std::optional<std::size_t> address = AddressAt(point, &column);
    // Only byte cells have tips; the address and text columns return empty text, so no tip shows
    // over them.
    if (!address || column == 0 || column == HexViewRows::kTextColumn) {
        return {};
    }
    return ShownBytes::ToolTip(*address, m_view.Rows().Bytes().Bytes()[*address]);
}

void Win32HexEditor::MoveTo(std::size_t address, bool extend) {
    // Any move discards a half-typed digit and clears its mark from the byte it was typed on,
    // before the current byte changes.
    if (m_typing.Held()) {
        m_typing.Drop();
        m_view.SetHeldDigit(m_selection.Current(), std::nullopt);
    }
    m_selection.MoveTo(address, extend);
    if (m_selection.Count() > 0) {
        // FALSE asks the list to bring the current byte's row fully into view, not just partly.
        SendMessageW(m_view.Handle(), LVM_ENSUREVISIBLE, m_selection.Current() / kRow, FALSE);
    }
    m_view.Redraw();
}

void Win32HexEditor::Key(WPARAM key) {
    if (m_selection.Count() == 0) {
        return;
    }
    // A negative key state means the key is held down.
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    using Move = HexMoves::Move;
    // Left is the starting value and stands for VK_LEFT, the one key of these that the switch does
    // not name.
    Move move = Move::Left;
    switch (key) {
    case VK_RIGHT:
        move = Move::Right;
        break;
    case VK_UP:
        move = Move::Up;
        break;
    case VK_DOWN:
        move = Move::Down;
        break;
    case VK_PRIOR:
        move = Move::PageUp;
        break;
    case VK_NEXT:
        move = Move::PageDown;
        break;
    case VK_HOME:
        move = control ? Move::First : Move::RowStart;
        break;
    case VK_END:
        move = control ? Move::Last : Move::RowEnd;
        break;
    default:
        break;
    }
    // A page is the number of rows the list shows in full, and at least 1, so Page Up and Page
    // Down always move.
    const auto page = static_cast<std::size_t>(
        std::max<LRESULT>(SendMessageW(m_view.Handle(), LVM_GETCOUNTPERPAGE, 0, 0), 1));
    MoveTo(HexMoves::Target(m_selection.Current(), move, m_selection.Count(), page), shift);
}

void Win32HexEditor::Typed(wchar_t character) {
    // Only ASCII is passed on, since HexTyping takes a char.
    if (character > 0x7F || m_selection.Count() == 0 || !MayEdit()) {
        return;
    }
    const std::size_t at = m_selection.Current();
    // HexTyping holds the first digit (Held), turns the second into a byte (Byte), and refuses any
    // other character.
    switch (m_typing.Type(static_cast<char>(character))) {
    case HexTyping::Result::Refused:
        return;
    case HexTyping::Result::Held:
        m_view.SetHeldDigit(at, m_typing.Held());
        return;
    case HexTyping::Result::Byte: {
        m_view.SetHeldDigit(at, std::nullopt);
        const std::uint8_t byte = m_typing.Value();
        m_editor.Write(at, std::span(&byte, 1));
        // The current byte then moves forward by one, stopping at the last shown byte.
        MoveTo(std::min(at + 1, m_selection.Count() - 1), false); // after column 07 to the next row
        return;
    }
    }
}

// --- drawing ---

bool Win32HexEditor::OnNotify(NMHDR* header) {
    if (header->hwndFrom != m_view.Handle() || header->code != NM_CUSTOMDRAW) {
        return false;
    }
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    // Stages not named below are drawn as the list draws them by itself.
    LRESULT result = CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Asks for a notification for each row, and then for each cell, so every byte can take its
        // own colours.
        result = CDRF_NOTIFYITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT:
        result = CDRF_NOTIFYSUBITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        const long long address =
            m_view.Rows().AddressOf(static_cast<int>(draw->nmcd.dwItemSpec), draw->iSubItem);
        const bool focused = GetFocus() == m_view.Handle();
        draw->clrText = GetSysColor(COLOR_WINDOWTEXT);
        // Every cell starts from the window colours, so no cell keeps colours set for the cell
        // drawn before it.
        draw->clrTextBk = GetSysColor(COLOR_WINDOW);
        // The selection takes precedence over a mark, and a mark takes precedence over a changed
        // byte.
        if (address >= 0 && m_selection.Contains(static_cast<std::size_t>(address))) {
            // When the view lacks the focus, its selection is drawn on the button face colour.
            draw->clrText = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
            draw->clrTextBk = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        } else if (address >= 0 && m_view.Marks().IsMarked(static_cast<std::size_t>(address))) {
            draw->clrTextBk = kMarked; // a difference the last list found
        } else if (address >= 0 && m_view.Rows().Bytes().IsChanged(static_cast<std::size_t>(address))) {
            draw->clrTextBk = kChanged;
        }
        // The list's own selection and focus marks are not used.
        draw->nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED | CDIS_FOCUS);
        // CDRF_NEWFONT makes the list draw the cell with the colours set here.
        result = CDRF_NEWFONT;
        break;
    }
    default:
        break;
    }
    // A dialog procedure returns a notification's result through DWLP_MSGRESULT, so returning true
    // tells the caller the result has been set.
    SetWindowLongPtrW(m_dialog, DWLP_MSGRESULT, result);
    return true;
}

// --- commands ---

bool Win32HexEditor::OnCommand(int id) {
    // Mark steps go straight to GoToMark, with no table entry and no gate check.
    if (id == ID_HEXVIEW_NEXT_MARK || id == ID_HEXVIEW_PREVIOUS_MARK) {
        GoToMark(id == ID_HEXVIEW_NEXT_MARK);
        return true;
    }
    const MenuItem* item = MenuTable::Find(id);
    // Ids that belong to other menus are left to the caller.
    if (item == nullptr ||
        (item->popup != MenuItem::Popup::HexView && item->popup != MenuItem::Popup::Transform)) {
        return false;
    }
    if (!m_gate.Allows(item->kind) || !m_commands.ItemEnabled(id)) {
        return true; // refused, as its greyed item is
    }
    const auto targets = [this] {
        // Only the transforms compute targets, each from the current selection ranges and the
        // shown size.
        return ByteSelection::Targets(m_selection.Ranges(), m_editor.ShownSize());
    };
    switch (id) {
    case ID_VIEW_COPY:
        Copy();
        break;
    case ID_VIEW_CHECKSUMS:
        m_session.ShowChecksums();
        break;
    case ID_VIEW_GO_TO_ADDRESS:
        GoToAddress();
        break;
    case ID_EDIT_BYTE:
        EditByte();
        break;
    case ID_EDIT_UNDO:
        m_commands.Undo();
        break;
    case ID_EDIT_REDO:
        m_commands.Redo();
        break;
    case ID_EDIT_PASTE:
        Paste();
        break;
    case ID_EDIT_FILL:
        Fill();
        break;
    case ID_EDIT_INVERT_BITS:
        m_commands.Transform(ByteTransform::InvertBits, targets());
        break;
    case ID_EDIT_SWAP_NIBBLES:
        m_commands.Transform(ByteTransform::SwapNibbles, targets());
        break;
    case ID_EDIT_KEEP_LOW_NIBBLES:
        m_commands.Transform(ByteTransform::KeepLowNibbles, targets());
        break;
    case ID_VIEW_FIND:
        m_finder.Find([this](const HexFinder::Query& last) { return AskFind(last); });
        break;
    case ID_VIEW_FIND_NEXT:
    case ID_VIEW_FIND_PREVIOUS:
        m_finder.FindAgain(id == ID_VIEW_FIND_NEXT,
                           [this](const HexFinder::Query& last) { return AskFind(last); });
        break;
    case ID_VIEW_SELECT_ALL:
        // Select All changes no byte, only how cells are drawn, so a redraw is enough.
        m_selection.SelectAll();
        m_view.Redraw();
        break;
    case ID_VIEW_SHOW_TEXT:
        ShowText(!m_showText);
        // The choice is saved for the next start.
        RegistrySettings::Save(kShowTextSetting, m_showText);
        break;
    default:
        break;
    }
    return true;
}

void Win32HexEditor::GoToMark(bool forward) {
    const std::size_t count = m_selection.Count();
    // With no bytes there is no current byte, so the step starts from no place.
    const auto from = count > 0 ? std::optional(MarkedCells::Place::On(m_selection.Current())) : std::nullopt;
    // When Step finds no mark in that direction, nothing moves.
    if (const std::optional<std::uint16_t> mark = m_view.Marks().Step(from, forward, count)) {
        MoveTo(*mark, false);
    }
}

void Win32HexEditor::ShowMenu(POINT screen) {
    HMENU menu = Win32HexMenu::Build(
        [this](int id) {
            const MenuItem* item = MenuTable::Find(id);
            // Items are enabled by the same two checks that OnCommand applies, so a greyed item
            // always matches a refused command.
            return item != nullptr && m_gate.Allows(item->kind) && m_commands.ItemEnabled(id);
        },
        [this](int id) { return id == ID_VIEW_SHOW_TEXT && m_showText; });
    const int chosen =
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_dialog, nullptr);
    DestroyMenu(menu);
    if (chosen != 0) {
        OnCommand(chosen);
    }
}

void Win32HexEditor::Copy() {
    std::vector<std::size_t> rows;
    std::vector<std::size_t> addresses;
    for (const ImageEditor::Range& range : m_selection.Ranges()) {
        for (std::size_t address = range.address; address < range.address + range.count; ++address) {
            addresses.push_back(address);
            // A row is added when an address enters a row other than the last one added, so
            // consecutive bytes in one row list it once.
            if (rows.empty() || rows.back() != address / kRow) {
                rows.push_back(address / kRow);
            }
        }
    }
    const std::string text = HexCopy::Text(rows, addresses, m_view.Rows().Bytes().Bytes());
    // An empty selection gives empty text, and then the clipboard is left untouched.
    if (text.empty() || OpenClipboard(m_dialog) == FALSE) {
        return;
    }
    std::wstring wide;
    for (const char c : text) {
        // Lines end in CR LF, and each char of the text becomes one wide character.
        if (c == '\n') {
            wide += L'\r';
        }
        wide += static_cast<wchar_t>(c);
    }
    EmptyClipboard();
    // The clipboard takes movable global memory holding the text and its terminator.
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t))) {
        std::memcpy(GlobalLock(memory), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
            // Once SetClipboardData succeeds, the system owns the memory; it is freed here only on
            // failure.
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

void Win32HexEditor::Paste() {
    std::string text;
    // If the clipboard cannot be opened or holds no Unicode text, the empty text still goes to
    // Paste.
    if (OpenClipboard(m_dialog) != FALSE) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
                text = WideText::ToUtf8(wide);
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    const std::size_t from = m_selection.Current();
    if (const std::optional<std::size_t> written = m_commands.Paste(from, text)) {
        // The pasted bytes become the selection, starting at the current byte.
        m_selection.SelectBytes(from, *written);
        m_view.Redraw();
    }
}

void Win32HexEditor::Fill() {
    const auto typed = Win32Prompt::Ask(m_instance, m_dialog, WindowTexts::Core(HexCommands::kFillCaption),
                                        WindowTexts::Tr("HexEditor", "Byte value (hex):"), {}, false);
    if (typed) {
        // The typed text goes to the command set unparsed, together with the selected targets.
        m_commands.Fill(typed->text, ByteSelection::Targets(m_selection.Ranges(), m_editor.ShownSize()));
    }
}

void Win32HexEditor::EditByte() {
    if (m_selection.Count() == 0 || !MayEdit()) {
        return;
    }
    const std::size_t at = m_selection.Current();
    // Opening the editor replaces any digit typed into the cell directly.
    if (m_typing.Held()) {
        m_typing.Drop();
        m_view.SetHeldDigit(at, std::nullopt);
    }
    const int row = static_cast<int>(at / kRow);
    const int column = static_cast<int>(at % kRow) + 1;
    // The row is brought into view so the editor can open over its cell; Open returns false for a
    // cell that is not on screen.
    SendMessageW(m_view.Handle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    const auto store = [this, at](const std::string& typed, bool secondDigit) {
        // The store may run later, after editing was turned off or the view was refilled with
        // fewer bytes, so both conditions are checked again.
        if (!MayEdit() || at >= m_selection.Count()) {
            return;
        }
        unsigned value = 0;
        // Digits are read most significant first: "A5" gives 10 * 16 + 5 = 165, and a single "7"
        // gives 7.
        for (const char digit : typed) {
            const std::optional<std::uint8_t> digitValue = HexTyping::DigitValue(digit);
            if (!digitValue) {
                return; // pasted: a byte takes hex digits only
            }
            value = value * 16 + *digitValue;
        }
        // With more than two digits, only the low eight bits are kept.
        const auto byte = static_cast<std::uint8_t>(value);
        m_editor.Write(at, std::span(&byte, 1));
        if (secondDigit) {
            MoveTo(std::min(at + 1, m_selection.Count() - 1), false); // after column 07 to the next row
        }
    };
    m_cellEditor->Open(row, column, Win32CellEditor::Kind::Byte,
                       WideText::FromUtf8(m_view.Rows().Cell(row, column)), store);
}

void Win32HexEditor::EditText(int row) {
    // A row's text can be edited only while the text column is showing.
    if (!m_showText || !MayEdit()) {
        return;
    }
    const auto store = [this, row](const std::string& typed, bool) {
        const auto first = static_cast<std::size_t>(row);
        if (MayEdit() && first < m_view.Rows().Bytes().Rows()) {
            // TypedOver gives the row's bytes with the typed text laid over them, and they are
            // written from the row's first address.
            m_editor.Write(first * kRow, m_view.Rows().Bytes().TypedOver(first, typed));
        }
    };
    m_cellEditor->Open(row, HexViewRows::kTextColumn, Win32CellEditor::Kind::Text,
                       WideText::FromUtf8(m_view.Rows().Cell(row, HexViewRows::kTextColumn)), store);
}

void Win32HexEditor::GoToAddress() {
    const auto typed = Win32Prompt::Ask(m_instance, m_dialog, WindowTexts::Core(HexCommands::kGoToCaption),
                                        WindowTexts::Tr("HexViewMenu", "Address (hex):"), {}, false);
    if (!typed) {
        return;
    }
    // HexCommands parses the typed hex and checks it against the shown count, returning nothing
    // for text it refuses.
    if (const auto address = HexCommands::GoToAddress(typed->text, m_selection.Count(), m_ui)) {
        MoveTo(*address, false);
        ScrollToTop(*address);
        SetFocus(m_view.Handle());
    }
}

void Win32HexEditor::ScrollToTop(std::size_t address) {
    const HWND view = m_view.Handle();
    // The list scrolls in pixels, so the distance from the top row is multiplied by a row's
    // height, taken from item 0. For example, going from top row 10 to row 50 with rows 18 pixels
    // high scrolls 720 pixels down.
    const auto top = SendMessageW(view, LVM_GETTOPINDEX, 0, 0);
    RECT item{};
    item.left = LVIR_BOUNDS;
    // Without a row rectangle, the view stays where MoveTo left it.
    if (SendMessageW(view, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)) != 0) {
        const auto rows = static_cast<LRESULT>(address / kRow) - top;
        SendMessageW(view, LVM_SCROLL, 0, static_cast<LPARAM>(rows * (item.bottom - item.top)));
    }
}

std::optional<HexFinder::Query> Win32HexEditor::AskFind(const HexFinder::Query& last) {
    // The prompt starts with the last query's text and hex flag, so Find Next can reuse them.
    const auto answer =
        Win32Prompt::Ask(m_instance, m_dialog, WindowTexts::Tr("FindDialog", "Find"),
                         WindowTexts::Tr("FindDialog", "&Find:"), {last.text, last.hex}, true);
    if (!answer) {
        return std::nullopt;
    }
    return HexFinder::Query{answer->text, answer->hex};
}

void Win32HexEditor::ShowText(bool shown) {
    m_showText = shown;
    // The view's text column follows the flag; saving the flag is left to the command.
    m_view.SetTextColumn(shown);
}

} // namespace fenro
