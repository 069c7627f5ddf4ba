/*
 * Carries out the commands' window-interface calls on the Win32 window's controls: the port and
 * ROM type lists, the status line and progress bar, message boxes, the file chooser and the hex
 * view. Status text and progress position go through m_paint, whose callbacks write the status
 * line, move the progress bar and start or stop the paint timer. Flush is called before boxes,
 * before the hex view is rebuilt and in RepaintNow, so pending values reach the controls first.
 * OwnedBy swaps m_owner for the length of one call.
 */
#include "win32app/Win32WindowInterface.h"

#include "commands/CommandGate.h"
#include "files/TextListFile.h"
#include "programmer/RomTypeTable.h"
#include "serial/PortList.h"
#include "win32app/FileDialogFilter.h"
#include "win32app/FileDialogMemory.h"
#include "win32app/WideText.h"
#include "win32app/Win32DifferencesDialog.h"
#include "win32app/Win32HexView.h"
#include "win32app/WindowTexts.h"

#include "resource.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace fenro {

namespace {

std::wstring ItemText(HWND combo, int index) {
    // The length excludes the terminating null, so one more character is allocated for
    // CB_GETLBTEXT to write it, then cut off.
    const auto length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // An index out of range gives CB_ERR, and so an empty text.
    if (length == CB_ERR) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace

Win32WindowInterface::Win32WindowInterface(Win32HexView& hexView, CommandGate& gate)
    : m_hexView(hexView), m_gate(gate),
      m_paint({[this](const std::string& text) {
                   SetWindowTextW(Control(IDC_STATUS_LINE),
                                  WideText::FromUtf8(WindowTexts::Core(text)).c_str());
               },
               [this](int pos) {
                   SendMessageW(Control(IDC_PROGRESS_BAR), PBM_SETPOS, static_cast<WPARAM>(pos), 0);
               },
               [this](bool on) {
                   if (on) {
                       // SetTimer with an id already running restarts it, so turning it on twice
                       // leaves one timer.
                       SetTimer(m_window, kPaintTimerId, PaintRate<std::string>::kPeriodMs, nullptr);
                   } else {
                       KillTimer(m_window, kPaintTimerId);
                   }
               }}) {}

void Win32WindowInterface::ListPorts(const PortList& ports) {
    HWND selector = Control(IDC_PORT_SELECTOR);
    SendMessageW(selector, CB_RESETCONTENT, 0, 0);
    const std::vector<std::string>& names = ports.Names();
    // Inserting at index i keeps the list in PortList's order.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::wstring name = WideText::FromUtf8(names[i]);
        SendMessageW(selector, CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(name.c_str()));
    }
    // The first port is selected; with no ports nothing is.
    if (!names.empty()) {
        SendMessageW(selector, CB_SETCURSEL, 0, 0);
    }
}

void Win32WindowInterface::ListRomTypes() {
    HWND selector = Control(IDC_ROM_TYPE_SELECTOR);
    SendMessageW(selector, CB_RESETCONTENT, 0, 0);
    for (const RomType& row : RomTypeTable::kRows) {
        const std::wstring name = WideText::FromUtf8(row.name);
        // Each row's id is its insertion index, so a row's list index equals its id when the ids
        // run 0, 1, 2 in table order.
        SendMessageW(selector, CB_INSERTSTRING, static_cast<WPARAM>(row.id),
                     reinterpret_cast<LPARAM>(name.c_str()));
    }
    SendMessageW(selector, CB_SETCURSEL, 0, 0);
}

void Win32WindowInterface::SetStatusText(const std::string& text) {
    // An unchanged text is not handed to m_paint again.
    if (text == m_status) {
        return;
    }
    m_status = text;
    m_paint.SetText(text);
}

void Win32WindowInterface::SetProgressRange(int lower, int upper) {
    // The range goes straight to the bar; only the position waits in m_paint.
    SendMessageW(Control(IDC_PROGRESS_BAR), PBM_SETRANGE32, static_cast<WPARAM>(lower), upper);
}

void Win32WindowInterface::SetProgressPos(int pos) {
    m_paint.SetValue(pos);
}

void Win32WindowInterface::RepaintNow() {
    // Pending text and position are written first, then both controls paint at once instead of
    // waiting for WM_PAINT.
    m_paint.Flush();
    UpdateWindow(Control(IDC_STATUS_LINE));
    UpdateWindow(Control(IDC_PROGRESS_BAR));
}

int Win32WindowInterface::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
    // An empty caption shows the program's name; a given one goes through WindowTexts::Core like
    // the text.
    return ShowBox(WindowTexts::Core(text), caption.empty() ? AppName() : WindowTexts::Core(caption), type);
}

int Win32WindowInterface::ShowBox(const std::string& text, const std::string& caption, unsigned type) {
    m_gate.Update(); // an ending's box: the operation is over, its items follow before the box waits
    // Pending status and progress reach the controls before the modal box shows.
    m_paint.Flush();
    return MessageBoxW(Owner(), WideText::FromUtf8(text).c_str(), WideText::FromUtf8(caption).c_str(), type);
}

std::string Win32WindowInterface::AppName() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A length equal to the buffer size means the path was cut, so the buffer doubles until it
        // fits: 260, 520, 1040 characters.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // The stem drops folders and extension: "C:\Tools\tool.exe" gives "tool".
    return WideText::ToUtf8(std::filesystem::path(path).stem().wstring());
}

void Win32WindowInterface::ClearBufferView() {
    m_hexView.Clear();
}

void Win32WindowInterface::ShowBuffer(std::span<const std::uint8_t> bytes) {
    // Pending status and progress are written before the view is rebuilt.
    m_paint.Flush();
    m_hexView.Show(bytes);
}

void Win32WindowInterface::ShowDifferences(const DifferenceTable& table) {
    // Marking first, so the cells are marked while the list dialog is open.
    m_hexView.Mark(table);
    m_gate.Update(); // the operation that listed them is over
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(m_window, GWLP_HINSTANCE));
    // The dialog's save action runs TextListFile::Save with m_owner set to the differences dialog.
    Win32DifferencesDialog::Run(instance, Owner(), table, [this, &table](HWND dialog) {
        OwnedBy(dialog, [this, &table] { TextListFile::Save(*this, table.Text()); });
    });
}

void Win32WindowInterface::OwnedBy(HWND owner, const std::function<void()>& run) {
    // The previous owner is restored after run, so nested calls unwind in order.
    const HWND before = m_owner;
    m_owner = owner;
    run();
    m_owner = before;
}

int Win32WindowInterface::RomTypeIndex() const {
    // Text typed into the field names a row only when it is that row's name.
    HWND selector = Control(IDC_ROM_TYPE_SELECTOR);
    const std::wstring text = WideText::OfWindow(selector);
    // The current selection is tried first, then every row; e.g. typing a row's full name finds
    // that row, while a partial name gives -1.
    const auto current = static_cast<int>(SendMessageW(selector, CB_GETCURSEL, 0, 0));
    if (current >= 0 && ItemText(selector, current) == text) {
        return current;
    }
    const auto count = static_cast<int>(SendMessageW(selector, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (ItemText(selector, i) == text) {
            return i;
        }
    }
    return -1;
}

std::optional<std::string> Win32WindowInterface::SelectedPortName() const {
    // Only the entry picked from the list names a port; text typed over it means none is selected.
    HWND selector = Control(IDC_PORT_SELECTOR);
    const auto current = static_cast<int>(SendMessageW(selector, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected.
    if (current < 0) {
        return std::nullopt;
    }
    const std::wstring item = ItemText(selector, current);
    if (item != WideText::OfWindow(selector)) {
        return std::nullopt;
    }
    return WideText::ToUtf8(item);
}

std::optional<std::string> Win32WindowInterface::ChooseFile(const FileChooserRequest& request) {
    const bool open = request.mode == FileChooserRequest::Mode::Open;
    const std::string filterList = FileDialogFilter::ToFilterList(request.filter, request.moreFilters);
    const std::wstring filter = WideText::FromUtf8(filterList);
    const std::wstring extension = WideText::FromUtf8(FileDialogFilter::DefaultExtension(request.defaultExt));
    const FileDialogMemory memory(filterList); // the folder and filter last used
    const std::wstring folder = memory.StartFolder();
    // 32,768 wide characters: room for a path up to the Windows long-path limit.
    std::wstring file(32768, L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = Owner();
    // An empty filter or extension is passed as none, so the dialog shows no type list or adds no
    // extension.
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    // The index last chosen for this filter list; the dialog writes the user's pick back into
    // nFilterIndex.
    dialog.nFilterIndex = memory.FilterIndex();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    // Saving asks no overwrite question here: the command asks its own.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | (open ? OFN_FILEMUSTEXIST : 0);
    const BOOL chosen = open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
    if (!chosen) {
        return std::nullopt; // cancelled, or the dialog failed: the command ends silently
    }
    // The buffer is cut at its first null, leaving just the path.
    file.resize(wcslen(file.c_str()));
    if (file.empty()) {
        return std::nullopt;
    }
    const std::string chosenFile = WideText::ToUtf8(file);
    // Only a completed choice is remembered for the next chooser made with the same filter list.
    memory.Chosen(chosenFile, dialog.nFilterIndex);
    return chosenFile;
}

void Win32WindowInterface::Sleep10ms() {
    ::Sleep(10); // no messages meanwhile: no tick runs during the hello and the erase
}

void Win32WindowInterface::Note(const std::string& text) {
    // Each note goes both to the debugger's output and to stderr, each with a newline.
    const std::string shown = WindowTexts::Core(text);
    const std::wstring line = WideText::FromUtf8(shown + "\n");
    OutputDebugStringW(line.c_str());
    std::fprintf(stderr, "%s\n", shown.c_str());
}

} // namespace fenro
