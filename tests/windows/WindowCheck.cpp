// Drives the real Fenro.exe from outside with plain Win32 messages, as a user would through its menus and
// dialogs: the window as it starts (status line, selectors, the hex view's columns and tab order), the
// About entry of the system menu, File > "Read to Buffer" through the common file dialog (a short file, a
// full 64 KiB one, one too big, a cancelled dialog), Device > "Read to buffer" of an AT28C64 from the
// virtual board on COM7 at the fast pace (its bytes checked with File > "Compare to Buffer"), and the
// close. Runs under Wine with a display; exits 0 when all holds, else prints each difference and exits 1.
//
//   fenro-window-check FENRO_EXE CHIP_IMAGE (the AT28C64's 8192 bytes that the board on COM7 holds)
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

    // A visible dialog of the window's process other than the window: a message box or a file dialog.
    HWND OpenDialog(const wchar_t* caption = nullptr) const {
        HWND found = nullptr;
        for (HWND top = GetTopWindow(nullptr); top != nullptr && found == nullptr;
             top = GetWindow(top, GW_HWNDNEXT)) {
            DWORD process = 0;
            GetWindowThreadProcessId(top, &process);
            wchar_t name[64] = {};
            GetClassNameW(top, name, 64);
            if (top != m_window && process == m_process.dwProcessId && IsWindowVisible(top) &&
                std::wstring(name) == L"#32770" && (caption == nullptr || Text(top) == caption)) {
                found = top;
            }
        }
        return found;
    }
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

// Device > "Read to buffer" of an AT28C64 from the virtual board on COM7, at the fast pace the window has
// at its first start: the view shows the chip, and the buffer equals the chip's image byte for byte.
void CheckFastPaceRead(const Fenro& fenro, const std::wstring& imagePath) {
    std::vector<std::uint8_t> image(8192);
    HANDLE file =
        CreateFileW(imagePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD got = 0;
    ReadFile(file, image.data(), static_cast<DWORD>(image.size()), &got, nullptr);
    CloseHandle(file);
    if (got != image.size()) {
        Expect(false, "the chip's image", imagePath);
        return;
    }
    HMENU bar = GetMenu(fenro.Window());
    Expect(bar != nullptr && (GetMenuState(bar, 32806, MF_BYCOMMAND) & MF_CHECKED) != 0,
           "Tools > Fast pace is on at first start");

    HWND ports = fenro.Control(1001);
    const LRESULT port =
        SendMessageW(ports, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"COM7"));
    Expect(port >= 0, "COM7 listed", Text(ports));
    SendMessageW(ports, CB_SETCURSEL, static_cast<WPARAM>(port), 0);
    SendMessageW(fenro.Window(), WM_COMMAND, MAKEWPARAM(1001, CBN_SELENDOK), reinterpret_cast<LPARAM>(ports));
    SendMessageW(fenro.Control(1002), CB_SETCURSEL, 5, 0); // "AT28C64 (FL)"

    PostMessageW(fenro.Window(), WM_COMMAND, 32779, 0);
    // Long enough for the 10 ms tick too (164 s): the bytes are checked here, the speed in the benchmarks.
    Expect(WaitFor([&] { return fenro.Rows() == 1024 && fenro.Status() == L"Idle"; }, 240),
           "the read ends with the chip in the view", fenro.Status() + L" " + std::to_wstring(fenro.Rows()));
    Expect(fenro.Cell(0, 1) == Hex(image[0]) && fenro.Cell(1023, 0) == L"1FF8" &&
               fenro.Cell(1023, 8) == Hex(image[8191]),
           "first and last cells", fenro.Cell(0, 1) + L" " + fenro.Cell(1023, 8));

    ThroughFileDialog(fenro, 32773, imagePath);
    const std::wstring compared = TakeBox(fenro, L"Compare with File");
    Expect(compared == L"Buffer content is equial File!", "the buffer holds the chip", compared);
}

void CheckClose(const Fenro& fenro) {
    PostMessageW(fenro.Window(), WM_CLOSE, 0, 0);
    DWORD status = 1;
    const bool ended = WaitForSingleObject(fenro.Process(), 10000) == WAIT_OBJECT_0;
    GetExitCodeProcess(fenro.Process(), &status);
    Expect(ended && status == 0, "the window closes and the program ends", std::to_wstring(status));
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::printf("usage: fenro-window-check FENRO_EXE CHIP_IMAGE\n");
        return 2;
    }
    Fenro fenro;
    if (!fenro.Start(argv[1])) {
        std::printf("FAILED: Fenro.exe did not show its window\n");
        return 1;
    }
    CheckStart(fenro);
    CheckAbout(fenro);
    CheckReadToBuffer(fenro);
    CheckTyping(fenro);
    CheckFastPaceRead(fenro, argv[2]);
    CheckClose(fenro);
    std::printf(g_failures == 0 ? "window: all checks passed\n" : "window: %d checks failed\n", g_failures);
    return g_failures == 0 ? 0 : 1;
}
