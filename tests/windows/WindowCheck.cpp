// Drives the real Fenro.exe from outside with plain Win32 messages, as a user would through its menus and
// dialogs: the window as it starts (status line, selectors, the hex view's columns and tab order), the
// About entry of the system menu, File > "Read to Buffer" through the common file dialog (a short file, a
// full 64 KiB one, one too big, a cancelled dialog), typing and undo, a cell's tooltip and editor, then
// the device commands against the virtual board on COM7: a read of an AT28C64 at the fast pace (its bytes
// checked with File > "Compare to Buffer"), a burn of a loaded image with its verify, a compare that fails,
// Auto program of an AT28C16, Stop in the middle of a read at each pace, a K556RT4 read at the 10 ms tick;
// and the close. Runs under Wine with a display; exits 0 when all holds, else prints each difference and
// exits
// 1. What the burns left on the board is checked by check-window.sh from the board's dumps.
//
//   fenro-window-check FENRO_EXE FOLDER
// FOLDER holds the board's devices at start, chip.bin (AT28C64) and rt4.bin (K556RT4), and the images to
// burn, burn.bin (AT28C64) and auto.bin (AT28C16).
//   fenro-window-check --screenshots FENRO_EXE FOLDER
// takes the user guide's pictures of the window into FOLDER (scripts/windows-screenshots.sh);
//   fenro-window-check --bench FENRO_EXE FOLDER
// times the window's reads for bench/windows/window.sh (FOLDER as above, without the images to burn).
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

int g_failures = 0;

std::string Utf8(const std::wstring& text) {
    std::string utf8(text.size() * 3 + 1, '\0');
    utf8.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

void Expect(bool ok, const char* what, const std::wstring& detail = {}) {
    if (!ok) {
        ++g_failures;
        std::printf("FAILED: %s %s\n", what, Utf8(detail).c_str());
    }
}

// WM_GETTEXT, which reaches a window of another process (GetWindowText gives only its caption).
std::wstring Text(HWND window) {
    wchar_t text[512] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000, nullptr);
    return text;
}

// Polls until ready() holds or about `seconds` have passed; the window works at its own pace.
template <typename Ready> bool WaitFor(Ready ready, int seconds = 30) {
    for (int i = 0; i < seconds * 20; ++i) {
        if (ready()) {
            return true;
        }
        Sleep(50);
    }
    return ready();
}

class Fenro {
public:
    bool Start(const std::wstring& exe) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command = L"\"" + exe + L"\"";
        if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &m_process)) {
            return false;
        }
        // A fresh Wine prefix on a busy machine takes its time.
        WaitForInputIdle(m_process.hProcess, 60000);
        return WaitFor(
            [this] {
                m_window = FindWindowW(MAKEINTATOM(32770), L"Fenro");
                return m_window != nullptr;
            },
            60);
    }
    ~Fenro() {
        if (m_process.hProcess != nullptr) {
            if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(m_process.hProcess, 1);
            }
            CloseHandle(m_process.hThread);
            CloseHandle(m_process.hProcess);
        }
    }

    HWND Window() const { return m_window; }
    HWND Control(int id) const { return GetDlgItem(m_window, id); }
    HANDLE Process() const { return m_process.hProcess; }
    std::wstring Status() const { return Text(Control(1013)); }
    int Rows() const { return static_cast<int>(SendMessageW(Control(1003), LVM_GETITEMCOUNT, 0, 0)); }

    // A cell's text, asked for in the window's own memory as a list view needs.
    std::wstring Cell(int row, int column) const {
        struct Request {
            LVITEMW item;
            wchar_t text[32];
        };
        void* remote =
            VirtualAllocEx(m_process.hProcess, nullptr, sizeof(Request), MEM_COMMIT, PAGE_READWRITE);
        Request request{};
        request.item.iSubItem = column;
        request.item.cchTextMax = 32;
        request.item.pszText = reinterpret_cast<Request*>(remote)->text;
        WriteProcessMemory(m_process.hProcess, remote, &request, sizeof request, nullptr);
        SendMessageW(Control(1003), LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(remote));
        ReadProcessMemory(m_process.hProcess, remote, &request, sizeof request, nullptr);
        VirtualFreeEx(m_process.hProcess, remote, 0, MEM_RELEASE);
        return request.text;
    }

    // Where a cell of the hex view lies in its client area, asked for in the window's own memory.
    RECT CellRect(int row, int column) const {
        void* remote = VirtualAllocEx(m_process.hProcess, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
        RECT cell{LVIR_BOUNDS, column, 0, 0}; // left: what to measure; top: the column
        WriteProcessMemory(m_process.hProcess, remote, &cell, sizeof cell, nullptr);
        SendMessageW(Control(1003), LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(remote));
        ReadProcessMemory(m_process.hProcess, remote, &cell, sizeof cell, nullptr);
        VirtualFreeEx(m_process.hProcess, remote, 0, MEM_RELEASE);
        return cell;
    }

    // A visible top-level window of the window's process other than the window, of a class (and caption).
    HWND Shown(const wchar_t* className, const wchar_t* caption = nullptr) const {
        for (HWND top = GetTopWindow(nullptr); top != nullptr; top = GetWindow(top, GW_HWNDNEXT)) {
            DWORD process = 0;
            GetWindowThreadProcessId(top, &process);
            wchar_t name[64] = {};
            GetClassNameW(top, name, 64);
            if (top != m_window && process == m_process.dwProcessId && IsWindowVisible(top) &&
                std::wstring(name) == className && (caption == nullptr || Text(top) == caption)) {
                return top;
            }
        }
        return nullptr;
    }
    // A message box or a file dialog.
    HWND OpenDialog(const wchar_t* caption = nullptr) const { return Shown(L"#32770", caption); }
    HWND WaitForDialog(const wchar_t* caption = nullptr) const {
        HWND dialog = nullptr;
        WaitFor([&] { return (dialog = OpenDialog(caption)) != nullptr; });
        return dialog;
    }
    // The text of a message box's static control that holds its message.
    static std::wstring BoxText(HWND box) { return Text(GetDlgItem(box, 0xFFFF)); }

private:
    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
};

void CheckStart(const Fenro& fenro) {
    // The first tick replaces the template's "Op Type".
    Expect(WaitFor([&] { return fenro.Status() == L"Idle"; }), "status after start", fenro.Status());
    HWND rom = fenro.Control(1002);
    Expect(SendMessageW(rom, CB_GETCOUNT, 0, 0) == 6 && Text(rom) == L"K556RT4", "ROM type selector",
           Text(rom));
    HWND view = fenro.Control(1003);
    Expect((GetWindowLongW(view, GWL_STYLE) & (LVS_OWNERDATA | LVS_REPORT)) == (LVS_OWNERDATA | LVS_REPORT),
           "hex view is an owner-data report list");
    const auto header = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0));
    Expect(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0) == 9, "hex view columns");
    Expect(fenro.Rows() == 0, "hex view rows at start");
    // The hex view made again in its place keeps the template's tab order.
    std::wstring order;
    for (HWND child = GetWindow(fenro.Window(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        order += std::to_wstring(GetDlgCtrlID(child)) + L" ";
    }
    Expect(order == L"1 2 1001 -1 1002 -1 1003 -1 1006 1013 ", "tab order", order);
}

void CheckAbout(const Fenro& fenro) {
    PostMessageW(fenro.Window(), WM_SYSCOMMAND, 0x0010, 0);
    HWND about = fenro.WaitForDialog(L"О проекте Fenro");
    Expect(about != nullptr, "About box from the system menu");
    if (about != nullptr) {
        PostMessageW(about, WM_COMMAND, IDOK, 0);
        Expect(WaitFor([&] { return !IsWindow(about); }), "About box ends with OK");
    }
}

std::wstring WriteFile(const std::wstring& folder, const wchar_t* name, std::size_t size) {
    const std::wstring path = folder + name;
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(size), &written, nullptr);
    CloseHandle(file);
    return path;
}

// A File menu command through its file dialog, the file named there (none: the dialog is cancelled).
void ThroughFileDialog(const Fenro& fenro, WPARAM command, const std::wstring& path) {
    PostMessageW(fenro.Window(), WM_COMMAND, command, 0);
    HWND dialog = fenro.WaitForDialog();
    if (dialog == nullptr) {
        Expect(false, "file dialog of command", std::to_wstring(command));
        return;
    }
    if (path.empty()) {
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    } else {
        // The file name field: cmb13 in the Explorer-style dialog, edt1 in the old one.
        HWND name = GetDlgItem(dialog, 0x47C);
        if (name == nullptr) {
            name = GetDlgItem(dialog, 0x480);
        }
        SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }
    Expect(WaitFor([&] { return !IsWindow(dialog); }), "file dialog ends");
}

// File > "Read to Buffer".
void ReadToBuffer(const Fenro& fenro, const std::wstring& path) {
    ThroughFileDialog(fenro, 32771, path);
}

// Takes the box with this caption: its text, or "no box".
std::wstring TakeBox(const Fenro& fenro, const wchar_t* caption) {
    HWND box = fenro.WaitForDialog(caption);
    if (box == nullptr) {
        return L"no box";
    }
    const std::wstring text = Fenro::BoxText(box);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    WaitFor([&] { return !IsWindow(box); });
    return text;
}

std::wstring Hex(std::uint8_t byte) {
    wchar_t text[3] = {};
    swprintf(text, 3, L"%02X", byte);
    return text;
}

void CheckReadToBuffer(const Fenro& fenro) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = temp;

    ReadToBuffer(fenro, WriteFile(folder, L"fenro-check-300.bin", 300));
    Expect(WaitFor([&] { return fenro.Rows() == 38; }), "rows of 300 bytes", std::to_wstring(fenro.Rows()));
    Expect(fenro.Cell(0, 0) == L"0000" && fenro.Cell(0, 1) == L"03" && fenro.Cell(0, 2) == L"0A", "first row",
           fenro.Cell(0, 0) + L" " + fenro.Cell(0, 1));
    // Byte 299 (0x12B) is the fourth of row 0128; the rest of that row is empty.
    Expect(fenro.Cell(37, 0) == L"0128" && fenro.Cell(37, 4) == L"30" && fenro.Cell(37, 5).empty(),
           "last row", fenro.Cell(37, 0) + L" " + fenro.Cell(37, 4) + L" [" + fenro.Cell(37, 5) + L"]");

    ReadToBuffer(fenro, WriteFile(folder, L"fenro-check-65536.bin", 65536));
    Expect(WaitFor([&] { return fenro.Rows() == 8192; }), "rows of 65,536 bytes",
           std::to_wstring(fenro.Rows()));
    Expect(fenro.Cell(8191, 0) == L"FFF8", "last address", fenro.Cell(8191, 0));

    ReadToBuffer(fenro, WriteFile(folder, L"fenro-check-65537.bin", 65537));
    const std::wstring tooBig = TakeBox(fenro, L"Read File");
    Expect(tooBig == L"Source file is too big!", "too big a file", tooBig);
    Expect(fenro.Rows() == 8192, "a refused file leaves the view", std::to_wstring(fenro.Rows()));

    ReadToBuffer(fenro, {});
    Sleep(200);
    Expect(fenro.OpenDialog() == nullptr && fenro.Rows() == 8192, "a cancelled dialog changes nothing");
}

// Typing into the hex view: two hex digits overwrite the current byte (the first, after a load), undo and
// redo by the menu table's commands. Left undone, so closing asks nothing.
void CheckTyping(const Fenro& fenro) {
    constexpr WPARAM kUndo = 32815, kRedo = 32816;
    HWND view = fenro.Control(1003);
    const std::wstring before = fenro.Cell(0, 1);
    SendMessageW(view, WM_CHAR, L'5', 0);
    Expect(fenro.Cell(0, 1) == L"5", "the first digit is held in its cell", fenro.Cell(0, 1));
    SendMessageW(view, WM_CHAR, L'a', 0);
    Expect(fenro.Cell(0, 1) == L"5A", "two digits store the byte", fenro.Cell(0, 1));
    SendMessageW(view, WM_CHAR, L'x', 0);
    Expect(fenro.Cell(0, 2) == L"0A", "other keys are refused", fenro.Cell(0, 2));
    SendMessageW(fenro.Window(), WM_COMMAND, kUndo, 0);
    Expect(fenro.Cell(0, 1) == before, "undo", fenro.Cell(0, 1));
    SendMessageW(fenro.Window(), WM_COMMAND, kRedo, 0);
    Expect(fenro.Cell(0, 1) == L"5A", "redo", fenro.Cell(0, 1));
    SendMessageW(fenro.Window(), WM_COMMAND, kUndo, 0);
}

// Command ids of the menus, as the window numbers them.
constexpr WPARAM kFileCompare = 32773, kBurn = 32778, kDeviceRead = 32779, kDeviceCompare = 32781,
                 kStop = 32786, kAutoProgram = 32802, kFastPace = 32806;
// Rows of the ROM type selector.
constexpr int kK556RT4 = 0, kAT28C16 = 4, kAT28C64 = 5;

std::vector<std::uint8_t> FileBytes(const std::wstring& path) {
    std::vector<std::uint8_t> bytes(65536);
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD got = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
}

// zlib's CRC-32, as the Auto program box gives it.
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

// Wine keeps a menu to its own process, so its items' states cannot be read from here: what the window
// does with them shows elsewhere. A choice of a checkable item is kept in the registry,
bool SavedOn(const wchar_t* name) {
    DWORD value = 0;
    DWORD size = sizeof value;
    return RegGetValueW(HKEY_CURRENT_USER, L"Software\\Fenro", name, RRF_RT_REG_DWORD, nullptr, &value,
                        &size) == ERROR_SUCCESS &&
           value != 0;
}
// and the port selector is greyed exactly while an operation (or a command of several) runs.
bool Running(const Fenro& fenro) {
    return IsWindowEnabled(fenro.Control(1001)) == FALSE;
}

void ChoosePort(const Fenro& fenro, const wchar_t* name) {
    HWND ports = fenro.Control(1001);
    const LRESULT port =
        SendMessageW(ports, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    Expect(port >= 0, "port listed", name);
    SendMessageW(ports, CB_SETCURSEL, static_cast<WPARAM>(port), 0);
    SendMessageW(fenro.Window(), WM_COMMAND, MAKEWPARAM(1001, CBN_SELENDOK), reinterpret_cast<LPARAM>(ports));
}
void ChooseType(const Fenro& fenro, int row) {
    SendMessageW(fenro.Control(1002), CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

// Takes the next box the window shows, whatever its caption, within `seconds`: expects its caption and
// text, answers with `button`. Gives the text ("no box" when none came).
std::wstring ExpectBox(const Fenro& fenro, const wchar_t* caption, const std::wstring& text,
                       WPARAM button = IDOK, int seconds = 240) {
    HWND box = nullptr;
    WaitFor([&] { return (box = fenro.OpenDialog()) != nullptr; }, seconds);
    if (box == nullptr) {
        Expect(false, "a box",
               std::wstring(caption) + L": " + text + L" [no box; status " + fenro.Status() + L"]");
        return L"no box";
    }
    const std::wstring got = Fenro::BoxText(box);
    const std::wstring gotCaption = Text(box);
    Expect(gotCaption == caption && (text.empty() || got == text), "box",
           L"[" + gotCaption + L": " + got + L"] instead of [" + caption + L": " + text + L"]");
    PostMessageW(box, WM_COMMAND, button, 0);
    WaitFor([&] { return !IsWindow(box); });
    return got;
}

// The command has ended: nothing runs, the status line is back to "Idle" and no box is left.
void ExpectEnded(const Fenro& fenro, const char* what) {
    Expect(WaitFor([&] { return !Running(fenro) && fenro.Status() == L"Idle"; }, 60) &&
               fenro.OpenDialog() == nullptr,
           what, fenro.Status());
}

// A byte cell's tooltip, as the Linux window gives it: the mouse resting on the byte at 0x000A (7 x 10 + 3
// = 0x49 in the loaded file) shows its address, its value in hex, decimal and bits, and its character.
void CheckCellTip(const Fenro& fenro) {
    HWND view = fenro.Control(1003);
    const RECT cell = fenro.CellRect(1, 3);
    POINT middle{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ClientToScreen(view, &middle);
    SetCursorPos(middle.x - 2, middle.y);
    Sleep(100);
    SetCursorPos(middle.x, middle.y);

    const std::wstring expected = L"0x000A: 49 = 73 = 0100 1001 'I'";
    std::wstring shown;
    const auto tipShown = [&] {
        const HWND tip = fenro.Shown(TOOLTIPS_CLASSW);
        shown = tip != nullptr ? Text(tip) : std::wstring();
        return shown == expected;
    };
    Expect(WaitFor(tipShown, 10), "the cell's tooltip", L"[" + shown + L"]");
    SetCursorPos(0, 0);
}

// The editor in a cell, as the Linux window has it: F2 opens it over the current byte with its two digits,
// and the second digit typed stores the byte at once; with "Show text", a double click on a row's text
// opens it there, a character overwrites the row's first and Enter stores it. Each edit is undone.
void CheckCellEditor(const Fenro& fenro) {
    constexpr WPARAM kEditByte = 32814, kUndo = 32815, kShowText = 32827;
    HWND view = fenro.Control(1003);
    HWND editor = nullptr;
    const auto opened = [&] { return (editor = FindWindowExW(view, nullptr, L"Edit", nullptr)) != nullptr; };
    const auto closed = [&] { return FindWindowExW(view, nullptr, L"Edit", nullptr) == nullptr; };

    SendMessageW(view, WM_KEYDOWN, VK_HOME, 0); // the row's first byte
    const std::wstring before = fenro.Cell(0, 1);
    PostMessageW(fenro.Window(), WM_COMMAND, kEditByte, 0);
    Expect(WaitFor(opened, 10) && Text(editor) == before, "F2 opens the editor with the byte's digits",
           editor != nullptr ? Text(editor) : L"no editor");
    PostMessageW(editor, WM_CHAR, L'7', 0);
    PostMessageW(editor, WM_CHAR, L'e', 0);
    Expect(WaitFor(closed, 10) && fenro.Cell(0, 1) == L"7E", "the second digit stores the byte",
           fenro.Cell(0, 1));
    SendMessageW(fenro.Window(), WM_COMMAND, kUndo, 0);
    Expect(fenro.Cell(0, 1) == before, "undo of the cell's edit", fenro.Cell(0, 1));

    SendMessageW(fenro.Window(), WM_COMMAND, kShowText, 0);
    const std::wstring rowText = fenro.Cell(1, 9);
    const RECT text = fenro.CellRect(1, 9);
    PostMessageW(view, WM_LBUTTONDBLCLK, MK_LBUTTON,
                 MAKELPARAM((text.left + text.right) / 2, (text.top + text.bottom) / 2));
    Expect(WaitFor(opened, 10) && Text(editor) == rowText && rowText.size() == 8,
           "a double click opens the editor with the row's text",
           (editor != nullptr ? Text(editor) : L"no editor") + L" / " + rowText);
    PostMessageW(editor, WM_CHAR, L'Z', 0);
    PostMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
    Expect(WaitFor(closed, 10) && fenro.Cell(1, 1) == L"5A" && fenro.Cell(1, 2) == Hex(9 * 7 + 3),
           "a character over the row's first stores that byte alone",
           fenro.Cell(1, 1) + L" " + fenro.Cell(1, 2));
    SendMessageW(fenro.Window(), WM_COMMAND, kUndo, 0);
    Expect(fenro.Cell(1, 1) == Hex(8 * 7 + 3), "undo of the text's edit", fenro.Cell(1, 1));
    SendMessageW(fenro.Window(), WM_COMMAND, kShowText, 0);
}

// Device > "Read to buffer" of an AT28C64 from the virtual board on COM7, at the fast pace the window has
// at its first start: the view shows the chip, and the buffer equals the chip's image byte for byte.
void CheckFastPaceRead(const Fenro& fenro, const std::wstring& folder) {
    const std::wstring imagePath = folder + L"chip.bin";
    const std::vector<std::uint8_t> image = FileBytes(imagePath);
    if (image.size() != 8192) {
        Expect(false, "the chip's image", imagePath);
        return;
    }

    ChoosePort(fenro, L"COM7");
    ChooseType(fenro, kAT28C64);
    PostMessageW(fenro.Window(), WM_COMMAND, kDeviceRead, 0);
    // Long enough for the 10 ms tick too (164 s): the bytes are checked here, the speed in the benchmarks.
    Expect(WaitFor([&] { return fenro.Rows() == 1024 && fenro.Status() == L"Idle"; }, 240),
           "the read ends with the chip in the view", fenro.Status() + L" " + std::to_wstring(fenro.Rows()));
    Expect(fenro.Cell(0, 1) == Hex(image[0]) && fenro.Cell(1023, 0) == L"1FF8" &&
               fenro.Cell(1023, 8) == Hex(image[8191]),
           "first and last cells", fenro.Cell(0, 1) + L" " + fenro.Cell(1023, 8));

    ThroughFileDialog(fenro, kFileCompare, imagePath);
    const std::wstring compared = TakeBox(fenro, L"Compare with File");
    Expect(compared == L"Buffer content is equial File!", "the buffer holds the chip", compared);
}

// A loaded image burned with Device > "Burn from Buffer": the question answered Yes, the burn and the
// verify that "Verify after burning" (on at first start) adds; an AT28C64 takes any byte, so nothing is
// read before. check-window.sh finds the image in the board's AT28C64 afterwards.
void CheckBurn(const Fenro& fenro, const std::wstring& folder) {
    ChooseType(fenro, kAT28C64);
    ReadToBuffer(fenro, folder + L"burn.bin");
    Expect(WaitFor([&] { return fenro.Rows() == 1024; }), "the image to burn in the view");
    PostMessageW(fenro.Window(), WM_COMMAND, kBurn, 0);
    ExpectBox(fenro, L"Sure?", L"Do you want burn ROM device with current buffer content?", IDYES, 30);
    ExpectBox(fenro, L"BURN", L"Burn process complete!");
    ExpectBox(fenro, L"Compapre ROM vs Buffer", L"Compare process complete! \n ROM content match Buffer.");
    ExpectEnded(fenro, "the burn ends");
}

// Device > "Compare to buffer" of the burned chip after one byte of the buffer was typed over: the stop
// box names the address and both bytes; the buffer and the view keep the typed byte, undone afterwards.
void CheckCompareFailure(const Fenro& fenro, const std::wstring& folder) {
    const std::vector<std::uint8_t> image = FileBytes(folder + L"burn.bin");
    HWND view = fenro.Control(1003);
    // The current cell is still the first, where the load put it.
    const bool same = image.at(0) == 0x5A;
    SendMessageW(view, WM_CHAR, same ? L'a' : L'5', 0);
    SendMessageW(view, WM_CHAR, same ? L'5' : L'a', 0);
    const std::wstring typed = same ? L"A5" : L"5A";
    Expect(fenro.Cell(0, 1) == typed, "the byte typed over", fenro.Cell(0, 1));

    PostMessageW(fenro.Window(), WM_COMMAND, kDeviceCompare, 0);
    ExpectBox(fenro, L"Compare ROM vs Buffer",
              L"Compare failed at address 0000: Buffer = " + typed + L" ROM = " + Hex(image[0]));
    ExpectEnded(fenro, "the compare ends");
    Expect(fenro.Rows() == 1024 && fenro.Cell(0, 1) == typed, "a compare leaves the view", fenro.Cell(0, 1));
    SendMessageW(fenro.Window(), WM_COMMAND, 32815, 0); // Undo
    Expect(fenro.Cell(0, 1) == Hex(image[0]), "undo after the compare", fenro.Cell(0, 1));
}

// Device > "Auto program…" of an AT28C16: the dialog offers the steps this type takes (Erase, no check,
// Burn always, Verify), OK runs them without another question, and one box ends it with the image's
// size and CRC-32. check-window.sh finds the image in the board's AT28C16 afterwards.
void CheckAutoProgram(const Fenro& fenro, const std::wstring& folder) {
    const std::vector<std::uint8_t> image = FileBytes(folder + L"auto.bin");
    ChooseType(fenro, kAT28C16);
    ReadToBuffer(fenro, folder + L"auto.bin");
    Expect(WaitFor([&] { return fenro.Rows() == 256; }), "the image to program in the view");

    PostMessageW(fenro.Window(), WM_COMMAND, kAutoProgram, 0);
    HWND dialog = fenro.WaitForDialog(L"Auto program");
    if (dialog == nullptr) {
        Expect(false, "the Auto program dialog", fenro.Status());
        return;
    }
    const auto box = [&](int id) {
        return std::to_wstring(IsWindowEnabled(GetDlgItem(dialog, id)) ? 1 : 0) +
               std::to_wstring(IsDlgButtonChecked(dialog, id));
    };
    // Enabled and checked for each of Erase, Check, Burn, Verify.
    const std::wstring steps = box(1102) + L" " + box(1103) + L" " + box(1104) + L" " + box(1105);
    Expect(Text(GetDlgItem(dialog, 1101)).find(L"AT28C16") != std::wstring::npos && steps == L"11 00 01 11",
           "the steps offered for an AT28C16", Text(GetDlgItem(dialog, 1101)) + L" " + steps);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    Expect(WaitFor([&] { return !IsWindow(dialog); }), "the Auto program dialog ends with OK");

    wchar_t text[96] = {};
    swprintf(text, 96, L"Programmed and verified: %u bytes, CRC-32 %08X.",
             static_cast<unsigned>(image.size()), static_cast<unsigned>(Crc32(image)));
    ExpectBox(fenro, L"Auto program", text);
    ExpectEnded(fenro, "Auto program ends");
}

// Device > "Read to buffer" of a K556RT4 (256 bytes) with Fast pace unchecked: one step a 10 ms tick
// (about 5 s), the same bytes in the end.
void CheckTickPaceRead(const Fenro& fenro, const std::wstring& folder) {
    SendMessageW(fenro.Window(), WM_COMMAND, kFastPace, 0);
    Expect(!SavedOn(L"FastPace"), "Tools > Fast pace unchecked");
    ChooseType(fenro, kK556RT4);
    PostMessageW(fenro.Window(), WM_COMMAND, kDeviceRead, 0);
    Expect(WaitFor([&] { return Running(fenro); }), "the read starts", fenro.Status());
    Expect(WaitFor([&] { return fenro.Rows() == 32 && fenro.Status() == L"Idle"; }, 120),
           "the K556RT4 in the view", fenro.Status() + L" " + std::to_wstring(fenro.Rows()));
    ThroughFileDialog(fenro, kFileCompare, folder + L"rt4.bin");
    const std::wstring compared = TakeBox(fenro, L"Compare with File");
    Expect(compared == L"Buffer content is equial File!", "the buffer holds the K556RT4", compared);
}

// Device > "Stop" in the middle of an AT28C64 read at the 10 ms tick (164 s in all, so it is surely
// still running): one box says where it stopped, at or after the address the status line showed last,
// nothing runs any more, the progress bar is back at 0 and the view stays empty. At Fast pace (3 s in all)
// the window's thread waits for the board's bytes itself, so the box before the read's end shows that
// the window's messages still get their turn; steps not proven are taken back there, so the box may
// name an address before the status line's.
void CheckStop(const Fenro& fenro, bool fast) {
    ChooseType(fenro, kAT28C64);
    PostMessageW(fenro.Window(), WM_COMMAND, kDeviceRead, 0);
    std::wstring status;
    Expect(WaitFor(
               [&] {
                   status = fenro.Status();
                   return status.rfind(L"ROM read at: 0x", 0) == 0 && status != L"ROM read at: 0x0000";
               },
               60),
           "the read goes on", status);
    const unsigned shown = status.size() > 15 ? std::wcstoul(status.c_str() + 15, nullptr, 16) : 0;
    Expect(Running(fenro) && fenro.Rows() == 0, "the read runs with the view empty");
    PostMessageW(fenro.Window(), WM_COMMAND, kStop, 0);
    const std::wstring stopped = ExpectBox(fenro, L"Stop", {}, IDOK, 30);
    unsigned address = 0;
    Expect(swscanf(stopped.c_str(), L"Stopped at address = 0x%4X.", &address) == 1 &&
               (fast || address >= shown) && address < 8192,
           "the box says where it stopped", stopped + L" (status " + status + L")");
    ExpectEnded(fenro, "nothing runs after Stop");
    Expect(fenro.Rows() == 0 && SendMessageW(fenro.Control(1006), PBM_GETPOS, 0, 0) == 0,
           "a stopped read leaves the view empty and the progress bar at 0");
}

void CheckClose(const Fenro& fenro) {
    PostMessageW(fenro.Window(), WM_CLOSE, 0, 0);
    DWORD status = 1;
    const bool ended = WaitForSingleObject(fenro.Process(), 10000) == WAIT_OBJECT_0;
    GetExitCodeProcess(fenro.Process(), &status);
    Expect(ended && status == 0, "the window closes and the program ends", std::to_wstring(status));
}

} // namespace

// The pictures of the window for the user guide (--screenshots): what the screen shows of the window and
// the menu or box in front of it, as 24-bit BMP files; scripts/windows-screenshots.sh makes PNGs of them.

// The screen inside the window and `front` (a menu or box; none: the window alone) to FOLDER\NAME.bmp.
bool SaveShot(const Fenro& fenro, HWND front, const std::wstring& folder, const wchar_t* name) {
    Sleep(500); // lets the window and what is in front of it paint
    RECT area{};
    GetWindowRect(fenro.Window(), &area);
    if (front != nullptr) {
        RECT other{};
        GetWindowRect(front, &other);
        UnionRect(&area, &area, &other);
    }
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>((width * 3 + 3) & ~3) *
                                     static_cast<std::size_t>(height));
    const int rows = GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
                               reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42; // "BM"
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = static_cast<DWORD>(header.bfOffBits + pixels.size());
    const std::wstring path = folder + name + L".bmp";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    bool ok = file != INVALID_HANDLE_VALUE && rows == height;
    ok = ok && ::WriteFile(file, &header, sizeof header, &written, nullptr) &&
         ::WriteFile(file, &info, sizeof info, &written, nullptr) &&
         ::WriteFile(file, pixels.data(), static_cast<DWORD>(pixels.size()), &written, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    Expect(ok, "a picture", path);
    return ok;
}

// An open menu of the window's process.
HWND OpenMenu(const Fenro& fenro) {
    HWND found = nullptr;
    WaitFor([&] { return (found = fenro.Shown(L"#32768")) != nullptr; });
    return found;
}

// The tour of the pictures, against the demo board on COM7: an i2764 read, the Device menu, the burn
// question, the Auto program dialog, a compare that passed.
void TakeShots(const Fenro& fenro, const std::wstring& folder) {
    Expect(WaitFor([&] { return fenro.Status() == L"Idle"; }), "status after start", fenro.Status());
    ChoosePort(fenro, L"COM7");
    ChooseType(fenro, 3); // i2764
    PostMessageW(fenro.Window(), WM_COMMAND, kDeviceRead, 0);
    Expect(WaitFor([&] { return fenro.Rows() == 1024 && fenro.Status() == L"Idle"; }, 240), "the read",
           fenro.Status());
    SaveShot(fenro, nullptr, folder, L"windows-01-main-window");

    // Alt+D, as from the keyboard.
    PostMessageW(fenro.Window(), WM_SYSCOMMAND, SC_KEYMENU, L'd');
    if (HWND menu = OpenMenu(fenro); menu != nullptr) {
        SaveShot(fenro, menu, folder, L"windows-02-device-menu");
        PostMessageW(fenro.Window(), WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageW(fenro.Window(), WM_KEYDOWN, VK_ESCAPE, 0);
        Expect(WaitFor([&] { return !IsWindowVisible(menu); }), "the menu closes");
    } else {
        Expect(false, "the Device menu");
    }

    PostMessageW(fenro.Window(), WM_COMMAND, kBurn, 0);
    if (HWND box = fenro.WaitForDialog(L"Sure?"); box != nullptr) {
        SaveShot(fenro, box, folder, L"windows-03-burn-question");
        PostMessageW(box, WM_COMMAND, IDNO, 0);
        WaitFor([&] { return !IsWindow(box); });
    } else {
        Expect(false, "the burn question");
    }

    PostMessageW(fenro.Window(), WM_COMMAND, kAutoProgram, 0);
    if (HWND dialog = fenro.WaitForDialog(L"Auto program"); dialog != nullptr) {
        SaveShot(fenro, dialog, folder, L"windows-04-auto-program");
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        WaitFor([&] { return !IsWindow(dialog); });
    } else {
        Expect(false, "the Auto program dialog");
    }

    PostMessageW(fenro.Window(), WM_COMMAND, kDeviceCompare, 0);
    if (HWND box = fenro.WaitForDialog(L"Compapre ROM vs Buffer"); box != nullptr) {
        SaveShot(fenro, box, folder, L"windows-05-compare-complete");
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        WaitFor([&] { return !IsWindow(box); });
    } else {
        Expect(false, "the compare's box");
    }
    CheckClose(fenro);
}

// One round of bench/windows/window.sh (--bench): an AT28C64 read at the fast pace, from the command
// until the view shows the chip and the status line is back to "Idle", on a board the window is already
// connected to; then a K556RT4 read at the 10 ms tick the same way. Each read's bytes are checked after
// its time is taken. Prints "fast SECONDS" and "tick SECONDS".
double TimedRead(const Fenro& fenro, int row, int rows) {
    ChooseType(fenro, row);
    LARGE_INTEGER frequency{}, start{}, end{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    PostMessageW(fenro.Window(), WM_COMMAND, kDeviceRead, 0);
    // Looked at every 10 ms: each look is a message the window's thread answers between its steps.
    for (int i = 0; i < 30000 && !(fenro.Rows() == rows && fenro.Status() == L"Idle"); ++i) {
        Sleep(10);
    }
    QueryPerformanceCounter(&end);
    Expect(fenro.Rows() == rows, "the read ends", fenro.Status());
    return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}
void BenchRound(const Fenro& fenro, const std::wstring& folder) {
    Expect(WaitFor([&] { return fenro.Status() == L"Idle"; }), "status after start", fenro.Status());
    ChoosePort(fenro, L"COM7");
    TimedRead(fenro, kK556RT4, 32); // connects
    const double fast = TimedRead(fenro, kAT28C64, 1024);
    ThroughFileDialog(fenro, kFileCompare, folder + L"chip.bin");
    Expect(TakeBox(fenro, L"Compare with File") == L"Buffer content is equial File!", "the AT28C64's bytes");
    SendMessageW(fenro.Window(), WM_COMMAND, kFastPace, 0);
    Expect(!SavedOn(L"FastPace"), "Tools > Fast pace unchecked");
    const double tick = TimedRead(fenro, kK556RT4, 32);
    ThroughFileDialog(fenro, kFileCompare, folder + L"rt4.bin");
    Expect(TakeBox(fenro, L"Compare with File") == L"Buffer content is equial File!", "the K556RT4's bytes");
    std::printf("fast %.3f\ntick %.3f\n", fast, tick);
    CheckClose(fenro);
}

int wmain(int argc, wchar_t** argv) {
    const std::wstring mode = argc == 4 ? argv[1] : L"";
    if (argc != 3 && mode != L"--screenshots" && mode != L"--bench") {
        std::printf("usage: fenro-window-check FENRO_EXE FOLDER\n"
                    "       fenro-window-check --screenshots|--bench FENRO_EXE FOLDER\n");
        return 2;
    }
    if (!mode.empty()) {
        ++argv;
    }
    std::wstring folder = argv[2];
    if (!folder.empty() && folder.back() != L'\\') {
        folder += L'\\';
    }
    Fenro fenro;
    if (!fenro.Start(argv[1])) {
        std::printf("FAILED: Fenro.exe did not show its window\n");
        return 1;
    }
    if (!mode.empty()) {
        if (mode == L"--screenshots") {
            TakeShots(fenro, folder);
        } else {
            BenchRound(fenro, folder);
        }
        return g_failures == 0 ? 0 : 1;
    }
    // Each step's time goes to the log: what makes the run long, never a condition.
    const auto step = [](const char* name, auto check) {
        const ULONGLONG start = GetTickCount64();
        check();
        std::printf("%-22s %5.1f s\n", name, static_cast<double>(GetTickCount64() - start) / 1000);
    };
    step("start", [&] { CheckStart(fenro); });
    step("about", [&] { CheckAbout(fenro); });
    step("read to buffer", [&] { CheckReadToBuffer(fenro); });
    step("typing", [&] { CheckTyping(fenro); });
    step("cell tooltip", [&] { CheckCellTip(fenro); });
    step("cell editor", [&] { CheckCellEditor(fenro); });
    step("fast pace read", [&] { CheckFastPaceRead(fenro, folder); });
    step("burn", [&] { CheckBurn(fenro, folder); });
    step("compare failure", [&] { CheckCompareFailure(fenro, folder); });
    step("auto program", [&] { CheckAutoProgram(fenro, folder); });
    step("stop at fast pace", [&] { CheckStop(fenro, true); });
    step("10 ms tick read", [&] { CheckTickPaceRead(fenro, folder); });
    step("stop", [&] { CheckStop(fenro, false); });
    step("close", [&] { CheckClose(fenro); });
    std::printf(g_failures == 0 ? "window: all checks passed\n" : "window: %d checks failed\n", g_failures);
    return g_failures == 0 ? 0 : 1;
}
