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
    {Popup::Tools, true, QT_TRANSLATE_NOOP("ImageSplitCommands", "Split image…"), ID_TOOLS_SPLIT_IMAGE,
     Kind::WhenIdle, nullptr, false, nullptr, Type::Command, "ImageSplitCommands"},
    // A merge during a burn would change the bytes still to be sent.
    {Popup::Tools, false, QT_TRANSLATE_NOOP("ImageSplitCommands", "Merge images…"), ID_TOOLS_MERGE_IMAGES,
     Kind::WhenIdle, nullptr, false, nullptr, Type::Command, "ImageSplitCommands"},
    // The original's own text, untranslated.
    {Popup::Window, false, "&О проекте Fenro...", IDM_ABOUTBOX, Kind::Always, &W::OnAboutBox},
    // The hex view's: whatever changes the buffer waits, since a burn would send the changed bytes; the
    // checksums wait for a whole buffer.
    {Popup::HexView, false, QT_TRANSLATE_NOOP("HexViewMenu", "Copy"), ID_VIEW_COPY, Kind::Always, nullptr,
     false, "Copy", Type::Command, "HexViewMenu"},
    {Popup::HexView, false, QT_TRANSLATE_NOOP("HexViewMenu", "Checksums…"), ID_VIEW_CHECKSUMS, Kind::WhenIdle,
     nullptr, false, nullptr, Type::Command, "HexViewMenu"},
    {Popup::HexView, false, QT_TRANSLATE_NOOP("HexViewMenu", "Go to address…"), ID_VIEW_GO_TO_ADDRESS,
     Kind::Always, nullptr, false, nullptr, Type::Command, "HexViewMenu"},
    {Popup::HexView, true, QT_TRANSLATE_NOOP("HexEditor", "Edit byte"), ID_EDIT_BYTE, Kind::WhenIdle, nullptr,
     false, "F2", Type::Command, "HexEditor"},
    {Popup::HexView, false, QT_TRANSLATE_NOOP("HexEditor", "Undo"), ID_EDIT_UNDO, Kind::WhenIdle, nullptr,
     false, "Undo", Type::Command, "HexEditor"},
    {Popup::HexView, false, QT_TRANSLATE_NOOP("HexEditor", "Redo"), ID_EDIT_REDO, Kind::WhenIdle, nullptr,
     false, "Ctrl+Shift+Z; Ctrl+Y", Type::Command, "HexEditor"},
    {Popup::HexView, false, QT_TRANSLATE_NOOP("HexEditor", "Paste"), ID_EDIT_PASTE, Kind::WhenIdle, nullptr,
     false, "Paste", Type::Command, "HexEditor"},
    {Popup::HexView, false, QT_TRANSLATE_NOOP("HexEditor", "Fill…"), ID_EDIT_FILL, Kind::WhenIdle, nullptr,
     false, nullptr, Type::Command, "HexEditor"},
    // Judged by its entries.
    {Popup::HexView, false, QT_TRANSLATE_NOOP("HexEditor", "Transform"), ID_EDIT_TRANSFORM, Kind::WhenIdle,
     nullptr, false, nullptr, Type::Submenu, "HexEditor"},
    {Popup::Transform, false, QT_TRANSLATE_NOOP("HexEditor", "Invert bits"), ID_EDIT_INVERT_BITS,
     Kind::WhenIdle, nullptr, false, nullptr, Type::Command, "HexEditor"},
    {Popup::Transform, false, QT_TRANSLATE_NOOP("HexEditor", "Swap nibbles"), ID_EDIT_SWAP_NIBBLES,
     Kind::WhenIdle, nullptr, false, nullptr, Type::Command, "HexEditor"},
    {Popup::Transform, false, QT_TRANSLATE_NOOP("HexEditor", "Keep low nibbles"), ID_EDIT_KEEP_LOW_NIBBLES,
     Kind::WhenIdle, nullptr, false, nullptr, Type::Command, "HexEditor"},
    {Popup::HexView, true, QT_TRANSLATE_NOOP("HexEditor", "Find…"), ID_VIEW_FIND, Kind::Always, nullptr,
     false, "Find", Type::Command, "HexEditor"},
    {Popup::HexView, false, QT_TRANSLATE_NOOP("HexEditor", "Find next"), ID_VIEW_FIND_NEXT, Kind::Always,
     nullptr, false, "F3", Type::Command, "HexEditor"},
    {Popup::HexView, false, QT_TRANSLATE_NOOP("HexEditor", "Find previous"), ID_VIEW_FIND_PREVIOUS,
     Kind::Always, nullptr, false, "Shift+F3", Type::Command, "HexEditor"},
    {Popup::HexView, false, QT_TRANSLATE_NOOP("HexEditor", "Select all"), ID_VIEW_SELECT_ALL, Kind::Always,
     nullptr, false, "SelectAll", Type::Command, "HexEditor"},
    {Popup::HexView, true, QT_TRANSLATE_NOOP("HexEditor", "Show text"), ID_VIEW_SHOW_TEXT, Kind::Always,
     nullptr, false, nullptr, Type::Checkable, "HexEditor"},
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
    case Popup::HexView:
    case Popup::Transform:
        break;
    }
    return "";
}

} // namespace fenro
