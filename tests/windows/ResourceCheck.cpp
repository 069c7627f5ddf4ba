// Checks the Windows window's compiled resources: the two dialog templates as the dialog manager reads
// them (every control's identifier, class, text, position, style, in tab order), the menu bar, the
// strings, the icon's images, the version information and the manifest (common controls 6 in the running
// process), then creates both dialogs. Runs under Wine with a display (xvfb-run); exits 0 when all holds,
// else prints each difference and exits 1.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "FenroVersion.h"
#include "resource.h"

namespace {

// Counts every failed check; wmain prints the total and exits 1 when it is not zero.
int g_failures = 0;

// Menu texts hold an ellipsis and the Russian texts, so the details go out in UTF-8.
void Fail(const char* what, const std::wstring& detail = {}) {
    ++g_failures;
    // Each UTF-16 unit becomes at most three UTF-8 bytes, so detail.size()*3 is always enough. The
    // buffer is then cut to the length WideCharToMultiByte reports, which is 0 for an empty
    // detail.
    std::string utf8(detail.size() * 3, '\0');
    utf8.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, detail.data(), static_cast<int>(detail.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr)));
    // A failure does not stop the run: every check goes on, so one run lists all the differences.
    std::printf("FAILED: %s %s\n", what, utf8.c_str());
}

void Expect(bool ok, const char* what, const std::wstring& detail = {}) {
    if (!ok) {
        Fail(what, detail);
    }
}

// Eight upper-case digits with leading zeros, so 255 gives 0x000000FF and styles line up in the
// output.
std::wstring Hex(unsigned long value) {
    wchar_t text[16];
    std::swprintf(text, 16, L"0x%08lX", value);
    return text;
}

// --- Dialog templates, read the way the dialog manager reads DLGTEMPLATEEX ---

struct Item {
    unsigned long id;
    std::wstring className; // the predefined classes' ordinals turned into their names
    std::wstring text;      // "#N" for an ordinal (a resource identifier)
    // Dialog units as the template stores them, signed 16 bits each.
    short x, y, cx, cy;
    unsigned long style;
    unsigned long exStyle;
};

// The fields of the dialog header. The font fields stay 0 and typeface stays empty when DS_SETFONT
// is not set, and items keeps the controls in template order, which is tab order.
struct Template {
    unsigned long style = 0, exStyle = 0;
    short cx = 0, cy = 0;
    std::wstring menu, className, caption, typeface;
    unsigned pointSize = 0, weight = 0, italic = 0, charset = 0;
    std::vector<Item> items;
};

// Walks a DLGTEMPLATEEX from its first byte with one running offset. Every read moves the offset
// forward, so the calls in Read must follow the template's field order exactly.
class TemplateReader {
public:
    explicit TemplateReader(const std::uint8_t* data) : m_data(data) {}

    Template Read() {
        Template t;
        // An extended template starts with version 1 and then 0xFFFF. Any other start stops the
        // read with an empty Template, whose fields then fail the later checks as well.
        const unsigned version = Word(), signature = Word();
        if (version != 1 || signature != 0xFFFF) {
            Fail("not an extended dialog template");
            return t;
        }
        Dword(); // help id
        t.exStyle = Dword();
        t.style = Dword();
        // The control count drives the item loop below; x and y are read only to move past them.
        const unsigned count = Word();
        Word(); // x
        Word(); // y
        t.cx = static_cast<short>(Word());
        t.cy = static_cast<short>(Word());
        t.menu = NameOrOrdinal();
        t.className = NameOrOrdinal();
        t.caption = String();
        // The font block is there only with DS_SETFONT, and italic and charset are single bytes,
        // not words.
        if ((t.style & DS_SETFONT) != 0) {
            t.pointSize = Word();
            t.weight = Word();
            t.italic = m_data[m_pos++];
            t.charset = m_data[m_pos++];
            t.typeface = String();
        }
        for (unsigned i = 0; i < count; ++i) {
            // Each control starts on a 4-byte boundary: (m_pos + 3) & ~3 rounds up, so offset 0x2E
            // becomes 0x30 and 0x30 stays as it is.
            m_pos = (m_pos + 3) & ~std::size_t{3};
            Item item{};
            Dword(); // help id
            item.exStyle = Dword();
            item.style = Dword();
            item.x = static_cast<short>(Word());
            item.y = static_cast<short>(Word());
            item.cx = static_cast<short>(Word());
            item.cy = static_cast<short>(Word());
            item.id = Dword();
            // The class comes first and then the text, each either an ordinal or a string.
            item.className = ClassName(NameOrOrdinal());
            item.text = NameOrOrdinal();
            // This word gives the size of the creation data that follows, which is skipped unread;
            // zero means there is none.
            m_pos += Word(); // creation data
            t.items.push_back(item);
        }
        return t;
    }

private:
    // memcpy takes the two bytes at any alignment, without a misaligned pointer cast.
    unsigned Word() {
        std::uint16_t w;
        std::memcpy(&w, m_data + m_pos, 2);
        m_pos += 2;
        return w;
    }
    unsigned long Dword() {
        std::uint32_t d;
        std::memcpy(&d, m_data + m_pos, 4);
        m_pos += 4;
        return d;
    }
    // Reads UTF-16 units up to and including the terminating zero, which is used up but not kept.
    std::wstring String() {
        std::wstring s;
        for (unsigned c = Word(); c != 0; c = Word()) {
            s += static_cast<wchar_t>(c);
        }
        return s;
    }
    // Peeks at the first word without moving. 0xFFFF means an ordinal word follows, which is
    // turned into "#N". Anything else is the first unit of a string, and a lone zero gives an
    // empty name.
    std::wstring NameOrOrdinal() {
        std::uint16_t first;
        std::memcpy(&first, m_data + m_pos, 2);
        if (first == 0xFFFF) {
            Word();
            return L"#" + std::to_wstring(Word());
        }
        return String();
    }
    // Ordinals 0x80 to 0x85 stand for the six predefined classes in the table's order, so "#130"
    // becomes Static. A named class or any other ordinal is returned as read.
    static std::wstring ClassName(const std::wstring& name) {
        static const wchar_t* const kPredefined[] = {L"Button",  L"Edit",      L"Static",
                                                     L"ListBox", L"ScrollBar", L"ComboBox"};
        for (unsigned i = 0; i < 6; ++i) {
            if (name == L"#" + std::to_wstring(0x80 + i)) {
                return kPredefined[i];
            }
        }
        return name;
    }

    const std::uint8_t* m_data;
    std::size_t m_pos = 0;
};

// A missing template is reported once and returns an empty Template, so that dialog's own checks
// report as well.
Template LoadTemplate(int id) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5)); // RT_DIALOG
    if (found == nullptr) {
        Fail("dialog template missing", std::to_wstring(id));
        return {};
    }
    return TemplateReader(static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found))))
        .Read();
}

constexpr unsigned long kChild = WS_CHILD | WS_VISIBLE;
constexpr unsigned long kStatic = 0xFFFFFFFFul; // IDC_STATIC as the template stores it

// Controls are compared by position in the list, and only the shared prefix is compared. One
// control added or dropped therefore shifts every later pair and shows many differences after the
// count message. Class names are compared without case and everything else exactly; each message
// names the control by its expected text.
void CompareItems(const char* dialog, const std::vector<Item>& actual, const std::vector<Item>& expected) {
    Expect(actual.size() == expected.size(), dialog, L"control count " + std::to_wstring(actual.size()));
    for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
        const Item& a = actual[i];
        const Item& e = expected[i];
        const std::wstring where = L"control " + std::to_wstring(i + 1) + L" (" + e.text + L")";
        Expect(a.id == e.id, dialog, where + L" id " + std::to_wstring(a.id));
        Expect(_wcsicmp(a.className.c_str(), e.className.c_str()) == 0, dialog,
               where + L" class " + a.className);
        Expect(a.text == e.text, dialog, where + L" text " + a.text);
        Expect(a.x == e.x && a.y == e.y && a.cx == e.cx && a.cy == e.cy, dialog,
               where + L" at " + std::to_wstring(a.x) + L"," + std::to_wstring(a.y) + L" " +
                   std::to_wstring(a.cx) + L"x" + std::to_wstring(a.cy));
        Expect(a.style == e.style, dialog, where + L" style " + Hex(a.style) + L", want " + Hex(e.style));
        Expect(a.exStyle == e.exStyle, dialog, where + L" extended style " + Hex(a.exStyle));
    }
}

// The main dialog's header, then its ten controls in tab order; any change to the dialog's layout
// has to be made here too.
void CheckMainTemplate() {
    const Template t = LoadTemplate(IDD_FENRO_DIALOG);
    Expect(t.style == (DS_SETFONT | DS_FIXEDSYS | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
                       WS_THICKFRAME | WS_MINIMIZEBOX),
           "main window style", Hex(t.style));
    Expect(t.exStyle == (WS_EX_APPWINDOW | WS_EX_STATICEDGE), "main window extended style", Hex(t.exStyle));
    Expect(t.cx == 378 && t.cy == 268, "main window size");
    // The menu is given by ordinal, so the reader yields "#129"; an empty class name means the
    // dialog uses the default class.
    Expect(t.menu == L"#129", "main window menu", t.menu);
    Expect(t.className.empty(), "main window class", t.className);
    Expect(t.caption == L"Fenro", "main window caption", t.caption);
    Expect(t.pointSize == 8 && t.weight == 0 && t.italic == 0 && t.charset == DEFAULT_CHARSET &&
               t.typeface == L"MS Shell Dlg",
           "main window font", t.typeface);
    const unsigned long combo = kChild | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
    CompareItems(
        "main window", t.items,
        {
            {IDOK, L"Button", L"\u041E\u041A", 313, 31, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
            {IDCANCEL, L"Button", L"Отмена", 314, 15, 50, 14, kChild | WS_TABSTOP, 0},
            {IDC_PORT_SELECTOR, L"ComboBox", L"", 17, 17, 68, 67, combo, 0},
            {kStatic, L"Button", L"Connection Port", 7, 7, 84, 33, kChild | BS_GROUPBOX, 0},
            {IDC_ROM_TYPE_SELECTOR, L"ComboBox", L"", 119, 18, 86, 233, combo, 0},
            {kStatic, L"Button", L"Select ROM", 107, 7, 110, 33, kChild | BS_GROUPBOX, 0},
            {IDC_BUFFER_VIEW, L"SysListView32", L"", 15, 61, 341, 143,
             kChild | LVS_REPORT | LVS_ALIGNLEFT | WS_BORDER | WS_TABSTOP, 0},
            {kStatic, L"Button", L"Data in Buffer", 7, 46, 364, 181, kChild | BS_GROUPBOX, 0},
            {IDC_PROGRESS_BAR, L"msctls_progress32", L"", 292, 229, 79, 14, kChild | WS_BORDER, 0},
            {IDC_STATUS_LINE, L"Static", L"Op Type", 7, 228, 244, 12, kChild | SS_LEFT | WS_GROUP, 0},
        });
}

// The About box has no menu and three controls; its first static control shows resource #128 by
// ordinal, with SS_ICON.
void CheckAboutTemplate() {
    const Template t = LoadTemplate(IDD_ABOUTBOX);
    Expect(t.style == (DS_SETFONT | DS_MODALFRAME | DS_FIXEDSYS | WS_POPUP | WS_CAPTION | WS_SYSMENU),
           "About box style", Hex(t.style));
    Expect(t.exStyle == 0, "About box extended style", Hex(t.exStyle));
    Expect(t.cx == 170 && t.cy == 62, "About box size");
    Expect(t.menu.empty(), "About box menu", t.menu);
    Expect(t.caption == L"О проекте Fenro", "About box caption", t.caption);
    Expect(t.pointSize == 8 && t.typeface == L"MS Shell Dlg", "About box font", t.typeface);
    CompareItems("About box", t.items,
                 {
                     {kStatic, L"Static", L"#128", 14, 14, 21, 20, kChild | SS_ICON, 0},
                     {kStatic, L"Static", L"Fenro, версия 1.0", 42, 14, 114, 8,
                      kChild | SS_LEFT | SS_NOPREFIX | WS_GROUP, 0},
                     {IDOK, L"Button", L"\u041E\u041A", 113, 41, 50, 14,
                      kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 0},
                 });
}

// --- Menus: written out one line an item, so a difference shows where it is ---

void DumpMenu(HMENU menu, int depth, std::wstring& out) {
    // Writes each item on its own line, indented two spaces per depth. A separator becomes ---, a
    // submenu its text and " >" followed by its items, and a command its text and identifier, plus
    // grey or checked when they apply.
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        // One unit less than the 128-unit buffer, to leave room for the terminator.
        info.cch = 127;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        out.append(static_cast<std::size_t>(depth) * 2, L' ');
        if ((info.fType & MFT_SEPARATOR) != 0) {
            out += L"---\n";
            continue;
        }
        out += text;
        if (info.hSubMenu != nullptr) {
            out += L" >\n";
            DumpMenu(info.hSubMenu, depth + 1, out);
            continue;
        }
        out += L" " + std::to_wstring(info.wID);
        if ((info.fState & MFS_GRAYED) != 0) {
            out += L" grey";
        }
        if ((info.fState & MFS_CHECKED) != 0) {
            out += L" checked";
        }
        out += L"\n";
    }
}

void CheckMenu(int id, const wchar_t* expected) {
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    if (menu == nullptr) {
        Fail("menu missing", std::to_wstring(id));
        return;
    }
    std::wstring actual;
    DumpMenu(menu, 0, actual);
    // The whole dump goes into the message, so the differing line can be found by eye.
    Expect(actual == expected, "menu", std::to_wstring(id) + L" reads\n" + actual);
    DestroyMenu(menu);
}

// The original items alone, as they stood: the window appends its additions at run time.
constexpr const wchar_t* kMenuBar = LR"(File >
  Read to Buffer 32771
  Write from Buffer 32772
  Compare to Buffer 32773
Tools >
  TEXT to BIN 32774
  BIN to TEXT 32775
  ReScan Serial Ports 32783
Device >
  Burn from Buffer 32778
  Read to buffer 32779
  Blank check 32780
  Compare to buffer 32781
  Erase 32782
  Run Address Count 32784
  Restart Programmator 32785
)";

// --- Strings, keys, icon, version, manifest ---

void CheckString() {
    // LoadStringW returns the length copied, or 0 when the string is absent, hence the length
    // check before the comparison.
    wchar_t text[64] = {};
    const int length = LoadStringW(GetModuleHandleW(nullptr), IDS_ABOUTBOX, text, 64);
    Expect(length > 0 && std::wstring(text) == L"&О проекте Fenro...", "string 101", text);
}

void CheckAccelerators() {
    const struct {
        int id;
        int count;
    } tables[] = {{IDR_ACCELERATORS, 2}};
    for (const auto& table : tables) {
        HACCEL keys = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(table.id));
        // CopyAcceleratorTableW with no destination returns the number of entries, which is
        // compared with the count the table should hold.
        Expect(keys != nullptr && CopyAcceleratorTableW(keys, nullptr, 0) == table.count, "accelerators",
               std::to_wstring(table.id));
    }
}

void CheckIcon() {
    Expect(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME)) != nullptr,
           "LoadIconW(128)");
    HRSRC found =
        FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_MAINFRAME), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    if (found == nullptr) {
        Fail("icon group 128 missing");
        return;
    }
    // GRPICONDIR: reserved, type, count, then 14-byte entries (width, height: 0 for 256; bit count at 6).
    const auto* dir = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
    std::uint16_t count;
    std::memcpy(&count, dir + 4, 2);
    std::set<int> sizes;
    for (unsigned i = 0; i < count; ++i) {
        const std::uint8_t* entry = dir + 6 + 14 * i;
        std::uint16_t bits;
        std::memcpy(&bits, entry + 6, 2);
        // Only square 32-bit images are counted, and a width byte of 0 stands for 256. The set
        // merges duplicates, so the check needs exactly the seven listed sizes and no others.
        if (bits == 32 && entry[0] == entry[1]) {
            sizes.insert(entry[0] == 0 ? 256 : entry[0]);
        }
    }
    Expect(sizes == std::set<int>{16, 24, 32, 48, 64, 128, 256}, "icon sizes (32 bits a pixel)",
           std::to_wstring(sizes.size()) + L" sizes");
    // The system picks the exact size it asks for.
    for (const int size : {16, 32, 48, 256}) {
        HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME),
                                                   IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
        ICONINFO info{};
        BITMAP bitmap{};
        const bool ok = icon != nullptr && GetIconInfo(icon, &info) &&
                        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) != 0 && bitmap.bmWidth == size;
        Expect(ok, "icon image", std::to_wstring(size));
        if (icon != nullptr) {
            // GetIconInfo creates the colour and mask bitmaps for the caller, so they are deleted
            // along with the icon.
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(icon);
        }
    }
}

// Looks the field up in the single string table named 000004b0. A missing or empty value comes
// back as "(none)", which then fails the comparison with a readable value.
std::wstring VersionString(const void* block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\000004b0\\") + name;
    if (!VerQueryValueW(block, path.c_str(), &value, &length) || length == 0) {
        return L"(none)";
    }
    return static_cast<const wchar_t*>(value);
}

void CheckVersion() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    // A size of 0 means there is no version resource; the vector is still made, empty, and the
    // check fails before the vector is used.
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<std::uint8_t> block(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, block.data())) {
        Fail("version information missing");
        return;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
    const unsigned long want[] = {FENRO_VERSION_COMMAS};
    // FENRO_VERSION_COMMAS gives four numbers a,b,c,d, and the fixed info packs them two to a
    // 32-bit word: a<<16|b high and c<<16|d low. The file and product versions must both match.
    const unsigned long wantHigh = (want[0] << 16) | want[1], wantLow = (want[2] << 16) | want[3];
    Expect(fixed != nullptr && fixed->dwFileVersionMS == wantHigh && fixed->dwFileVersionLS == wantLow &&
               fixed->dwProductVersionMS == wantHigh && fixed->dwProductVersionLS == wantLow,
           "fixed version numbers");
    wchar_t text[32];
    // The text fields must read the same four numbers joined by dots.
    std::swprintf(text, 32, L"%lu.%lu.%lu.%lu", want[0], want[1], want[2], want[3]);
    for (const wchar_t* name : {L"FileVersion", L"ProductVersion"}) {
        Expect(VersionString(block.data(), name) == text, "version text", name);
    }
    for (const wchar_t* name : {L"OriginalFilename", L"InternalName"}) {
        Expect(VersionString(block.data(), name) == L"Fenro.exe", "file name field", name);
    }
}

void CheckManifest() {
    // Common controls 6: the activation context the manifest asks for loads version 6 from the side-by-side
    // store (Wine's copy answers DllGetVersion with 5.81, so the path is what tells).
    wchar_t path[MAX_PATH] = {};
    // Finds the comctl32 module this process loaded; lower-casing it lets the path search ignore
    // case.
    GetModuleFileNameW(GetModuleHandleW(L"comctl32.dll"), path, MAX_PATH);
    CharLowerW(path);
    const std::wstring loaded = path;
    Expect(loaded.find(L"common-controls") != std::wstring::npos &&
               loaded.find(L"_6.0.") != std::wstring::npos,
           "common controls 6", loaded);
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    if (found == nullptr) {
        Fail("manifest missing");
        return;
    }
    // The text is built from the resource's size, since the resource need not end in a NUL. Each
    // required fragment is then searched as plain text.
    const std::string text(static_cast<const char*>(LockResource(LoadResource(nullptr, found))),
                           SizeofResource(nullptr, found));
    for (const char* part : {"Microsoft.Windows.Common-Controls", "version=\"6.0.0.0\"",
                             "level=\"asInvoker\"", "PerMonitorV2", "true/pm"}) {
        Expect(text.find(part) != std::string::npos, "manifest lacks",
               std::wstring(part, part + std::strlen(part)));
    }
}

// --- The dialogs as the system creates them ---

INT_PTR CALLBACK NoHandler(HWND, UINT, WPARAM, LPARAM) {
    // Handles no message, so the dialog manager's defaults apply; that is enough to create the
    // dialogs without the window's own code.
    return FALSE;
}

void CheckCreatedDialogs() {
    HWND main = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_FENRO_DIALOG), nullptr,
                                   NoHandler, 0);
    if (main == nullptr) {
        Fail("CreateDialogParamW(102)", std::to_wstring(GetLastError()));
        return;
    }
    const struct {
        int id;
        const wchar_t* className;
    } controls[] = {{IDOK, L"Button"},
                    {IDCANCEL, L"Button"},
                    {IDC_PORT_SELECTOR, L"ComboBox"},
                    {IDC_ROM_TYPE_SELECTOR, L"ComboBox"},
                    {IDC_BUFFER_VIEW, WC_LISTVIEWW},
                    {IDC_PROGRESS_BAR, PROGRESS_CLASSW},
                    {IDC_STATUS_LINE, L"Static"}};
    for (const auto& control : controls) {
        // Each control is looked up by identifier, and its created class is compared without case
        // to the one expected, including the common-controls classes.
        HWND item = GetDlgItem(main, control.id);
        wchar_t name[64] = {};
        if (item != nullptr) {
            GetClassNameW(item, name, 64);
        }
        Expect(item != nullptr && _wcsicmp(name, control.className) == 0, "created control",
               std::to_wstring(control.id) + L" " + name);
    }
    // Only the three top-level menus of the template are counted, since no window code runs here
    // to add more.
    Expect(GetMenuItemCount(GetMenu(main)) == 3, "main window's menu bar");
    wchar_t caption[32] = {};
    GetWindowTextW(main, caption, 32);
    Expect(std::wstring(caption) == L"Fenro", "main window caption", caption);
    DestroyWindow(main);

    // These two dialogs are only created and checked for an OK button.
    for (const int id : {IDD_ABOUTBOX, IDD_AUTO_PROGRAM}) {
        HWND dialog =
            CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), nullptr, NoHandler, 0);
        Expect(dialog != nullptr && GetDlgItem(dialog, IDOK) != nullptr, "CreateDialogParamW",
               std::to_wstring(id));
        if (dialog != nullptr) {
            DestroyWindow(dialog);
        }
    }
}

} // namespace

int wmain() {
    // Registers the list view and progress bar classes before any dialog is created, since
    // CreateDialogParamW cannot create controls whose classes are not registered.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    // The checks are independent and each reports its own failures, so their order only affects
    // the output.
    CheckMainTemplate();
    CheckAboutTemplate();
    CheckMenu(IDR_MENU1, kMenuBar);
    CheckString();
    CheckAccelerators();
    CheckIcon();
    CheckVersion();
    CheckManifest();
    CheckCreatedDialogs();
    std::printf(g_failures == 0 ? "resources: all checks passed\n" : "resources: %d checks failed\n",
                g_failures);
    // Exit code 0 only when no check failed.
    return g_failures == 0 ? 0 : 1;
}
