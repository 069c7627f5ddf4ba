#include "commands/MenuTable.h"

#include "commands/CommandId.h"
#include "commands/WindowCommands.h"

#include <algorithm>

// Marks a text for lupdate without Qt: the window translates it.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace fenro {

namespace {

using Kind = CommandGate::Kind;
using Popup = MenuItem::Popup;
using Type = MenuItem::Type;
using W = WindowCommands;

// The device commands' keys: Ctrl+R read, Ctrl+B burn (it asks first), Ctrl+M compare, Ctrl+L blank
// check, Ctrl+P auto program, Ctrl+. stop. None of them is a key that the hex view, the selectors' text
// fields or the menus already take, so each works wherever the focus is in the window. The conversions
// work on files alone; every other command touches the board, buffer or link.
const std::vector<MenuItem> kItems{
    {Popup::File, false, QT_TRANSLATE_NOOP("CFenroDlg", "Read to Buffer"), ID_FILE_READ_TO_BUFFER,
     Kind::WhenIdle, &W::OnReadToBuffer},
    {Popup::File, false, QT_TRANSLATE_NOOP("CFenroDlg", "Write from Buffer"), ID_FILE_WRITE_FROM_BUFFER,
     Kind::WhenIdle, &W::OnWriteFromBuffer},
    {Popup::File, false, QT_TRANSLATE_NOOP("CFenroDlg", "Compare to Buffer"), ID_FILE_COMPARE_TO_BUFFER,
     Kind::WhenIdle, &W::OnCompareToBuffer},
    {Popup::File, true, QT_TRANSLATE_NOOP("CFenroDlg", "Recent Files"), ID_FILE_RECENT_FILES, Kind::WhenIdle,
     nullptr, false, nullptr, Type::Submenu},
    {Popup::Tools, false, QT_TRANSLATE_NOOP("CFenroDlg", "TEXT to BIN"), ID_TOOLS_TEXT_TO_BIN, Kind::Always,
     &W::OnTextToBin},
    {Popup::Tools, false, QT_TRANSLATE_NOOP("CFenroDlg", "BIN to TEXT"), ID_TOOLS_BIN_TO_TEXT, Kind::Always,
     &W::OnBinToText},
    {Popup::Tools, false, QT_TRANSLATE_NOOP("CFenroDlg", "ReScan Serial Ports"), ID_TOOLS_RESCAN_SERIAL_PORTS,
     Kind::WhenIdle, &W::OnReScanSerialPorts},
    {Popup::Tools, true, QT_TRANSLATE_NOOP("CFenroDlg", "Operation log…"), ID_TOOLS_OPERATION_LOG,
     Kind::Always, &W::OnOperationLog},
    // Greyed while an operation runs, so a running operation never changes pace.
    {Popup::Tools, false, QT_TRANSLATE_NOOP("CFenroDlg", "Fast pace"), ID_TOOLS_FAST_PACE, Kind::WhenIdle,
     &W::OnFastPace, false, nullptr, Type::Checkable},
    // What Burn from Buffer adds; a running burn keeps what it started with.
    {Popup::Tools, false, QT_TRANSLATE_NOOP("CFenroDlg", "Check before burning"),
     ID_TOOLS_CHECK_BEFORE_BURNING, Kind::WhenIdle, &W::OnBurnChecks, false, nullptr, Type::Checkable},
    {Popup::Tools, false, QT_TRANSLATE_NOOP("CFenroDlg", "Verify after burning"),
     ID_TOOLS_VERIFY_AFTER_BURNING, Kind::WhenIdle, &W::OnBurnChecks, false, nullptr, Type::Checkable},
    {Popup::Device, false, QT_TRANSLATE_NOOP("CFenroDlg", "Burn from Buffer"), ID_DEVICE_BURN_FROM_BUFFER,
     Kind::WhenIdle, &W::OnBurnFromBuffer, true, "Ctrl+B"},
    {Popup::Device, false, QT_TRANSLATE_NOOP("CFenroDlg", "Read to buffer"), ID_DEVICE_READ_TO_BUFFER,
     Kind::WhenIdle, &W::OnReadDevice, true, "Ctrl+R"},
    {Popup::Device, false, QT_TRANSLATE_NOOP("CFenroDlg", "Blank check"), ID_DEVICE_BLANK_CHECK,
     Kind::WhenIdle, &W::OnBlankCheck, true, "Ctrl+L"},
    {Popup::Device, false, QT_TRANSLATE_NOOP("CFenroDlg", "Compare to buffer"), ID_DEVICE_COMPARE_TO_BUFFER,
     Kind::WhenIdle, &W::OnCompareDevice, true, "Ctrl+M"},
    {Popup::Device, false, QT_TRANSLATE_NOOP("CFenroDlg", "Erase"), ID_DEVICE_ERASE, Kind::WhenIdle,
     &W::OnErase},
    {Popup::Device, false, QT_TRANSLATE_NOOP("CFenroDlg", "Run Address Count"), ID_DEVICE_RUN_ADDRESS_COUNT,
     Kind::WhenIdle, &W::OnRunAddressCount},
    {Popup::Device, false, QT_TRANSLATE_NOOP("CFenroDlg", "Restart Programmator"),
     ID_DEVICE_RESTART_PROGRAMMATOR, Kind::WhenIdle, &W::OnRestartProgrammator},
    {Popup::Device, true, QT_TRANSLATE_NOOP("CFenroDlg", "Stop"), ID_DEVICE_STOP, Kind::WhileRunning,
     &W::OnStop, false, "Ctrl+."},
    {Popup::Device, true, QT_TRANSLATE_NOOP("CFenroDlg", "List differences…"), ID_DEVICE_LIST_DIFFERENCES,
     Kind::WhenIdle, &W::OnListDifferences, true},
    {Popup::Device, false, QT_TRANSLATE_NOOP("CFenroDlg", "Auto program…"), ID_DEVICE_AUTO_PROGRAM,
     Kind::WhenIdle, &W::OnAutoProgram, true, "Ctrl+P"},
    {Popup::Device, false, QT_TRANSLATE_NOOP("CFenroDlg", "Verified read"), ID_DEVICE_VERIFIED_READ,
     Kind::WhenIdle, &W::OnVerifiedRead, true},
    // The original's own text, untranslated.
    {Popup::Window, false, "&О проекте Fenro...", IDM_ABOUTBOX, Kind::Always, &W::OnAboutBox},
};

} // namespace

const std::vector<MenuItem>& MenuTable::Items() {
    return kItems;
}

const MenuItem* MenuTable::Find(int id) {
    const auto found =
        std::find_if(kItems.begin(), kItems.end(), [id](const MenuItem& item) { return item.id == id; });
    return found == kItems.end() ? nullptr : &*found;
}

const char* MenuTable::Title(MenuItem::Popup popup) {
    switch (popup) {
    case Popup::File:
        return QT_TRANSLATE_NOOP("CFenroDlg", "File");
    case Popup::Tools:
        return QT_TRANSLATE_NOOP("CFenroDlg", "Tools");
    case Popup::Device:
        return QT_TRANSLATE_NOOP("CFenroDlg", "Device");
    case Popup::Window:
        break;
    }
    return "";
}

} // namespace fenro
