#pragma once

namespace fenro {

// Command ids of the window's menu items, as the menu resource numbers them.
enum CommandId : int {
    IDM_ABOUTBOX = 0x0010, // the window's own menu: "&О проекте Fenro..."
    ID_FILE_READ_TO_BUFFER = 32771,
    ID_FILE_WRITE_FROM_BUFFER = 32772,
    ID_FILE_COMPARE_TO_BUFFER = 32773,
    ID_TOOLS_TEXT_TO_BIN = 32774,
    ID_TOOLS_BIN_TO_TEXT = 32775,
    ID_DEVICE_BURN_FROM_BUFFER = 32778,
    ID_DEVICE_READ_TO_BUFFER = 32779,
    ID_DEVICE_BLANK_CHECK = 32780,
    ID_DEVICE_COMPARE_TO_BUFFER = 32781,
    ID_DEVICE_ERASE = 32782,
    ID_TOOLS_RESCAN_SERIAL_PORTS = 32783,
    ID_DEVICE_RUN_ADDRESS_COUNT = 32784,
    ID_DEVICE_RESTART_PROGRAMMATOR = 32785,
    // Below the original items, after a separator.
    ID_DEVICE_STOP = 32786,
    ID_DEVICE_LIST_DIFFERENCES = 32801,
    ID_DEVICE_AUTO_PROGRAM = 32802,
    ID_DEVICE_VERIFIED_READ = 32803,
    ID_FILE_RECENT_FILES = 32804, // a submenu: its entries are the files
    ID_TOOLS_OPERATION_LOG = 32805,
    ID_TOOLS_FAST_PACE = 32806,
    ID_TOOLS_CHECK_BEFORE_BURNING = 32807,
    ID_TOOLS_VERIFY_AFTER_BURNING = 32808,
};

} // namespace fenro
