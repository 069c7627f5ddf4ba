// Identifiers of the Windows window's resources (Fenro.rc), shared by the resource script and the code.
// Only #define lines: windres reads this file with the C preprocessor.
#ifndef FENRO_RES_WINDOWS_RESOURCE_H
#define FENRO_RES_WINDOWS_RESOURCE_H

// Templates, strings, icon, menus
#define IDD_ABOUTBOX 100             // the About box
#define IDS_ABOUTBOX 101             // the system menu's About entry
#define IDD_FENRO_DIALOG 102         // the main window
#define IDR_MAINFRAME 128            // the application icon
#define IDR_MENU1 129                // the menu bar
#define IDR_ACCELERATORS 131         // the window's keys
#define IDD_AUTO_PROGRAM 140         // Device > "Auto program…": the steps to run
#define IDD_HEX_PROMPT 141           // the hex view's questions: find, fill, go to address, edit byte
#define IDD_DIFFERENCES 142          // Device > "List differences…": the summary and the table
#define IDD_SPLIT_MERGE 143          // Tools > "Split image…" and "Merge images…": the kind and the files

// Controls of the main window
#define IDC_PORT_SELECTOR 1001
#define IDC_ROM_TYPE_SELECTOR 1002
#define IDC_BUFFER_VIEW 1003
#define IDC_PROGRESS_BAR 1006
#define IDC_STATUS_LINE 1013

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Commands of the menu bar as the original program had them. The code has them, with the additions the
// window appends at run time from the menu table, in src/commands/CommandId.h; only the resource script
// needs them here.
#ifdef RC_INVOKED
#define ID_FILE_READ_TO_BUFFER 32771
#define ID_FILE_WRITE_FROM_BUFFER 32772
#define ID_FILE_COMPARE_TO_BUFFER 32773
#define ID_TOOLS_TEXT_TO_BIN 32774
#define ID_TOOLS_BIN_TO_TEXT 32775
#define ID_DEVICE_BURN_FROM_BUFFER 32778
#define ID_DEVICE_READ_TO_BUFFER 32779
#define ID_DEVICE_BLANK_CHECK 32780
#define ID_DEVICE_COMPARE_TO_BUFFER 32781
#define ID_DEVICE_ERASE 32782
#define ID_TOOLS_RESCAN_SERIAL_PORTS 32783
#define ID_DEVICE_RUN_ADDRESS_COUNT 32784
#define ID_DEVICE_RESTART_PROGRAMMATOR 32785
#endif

// The window's own ids, clear of the menu table's: the greyed entry of an empty File > Recent Files.
#define ID_FILE_RECENT_NONE 40100
// Entries of File > Recent Files, filled at run time: FIRST + 0 is the newest.
#define ID_FILE_RECENT_FIRST 40110
#define ID_FILE_RECENT_LAST 40119

// The hex view's context menu
// F6 and Shift+F6: the next / previous highlighted cell
#define ID_HEXVIEW_NEXT_MARK 40216
#define ID_HEXVIEW_PREVIOUS_MARK 40217

// The Auto program dialog's steps and the device they are for
#define IDC_AUTO_DEVICE 1101
#define IDC_AUTO_ERASE 1102
#define IDC_AUTO_CHECK 1103
#define IDC_AUTO_BURN 1104
#define IDC_AUTO_VERIFY 1105

// The hex view's question: what it asks, the answer, and for Find whether it is hex bytes or a text
#define IDC_PROMPT_LABEL 1201
#define IDC_PROMPT_TEXT 1202
#define IDC_PROMPT_HEX 1203
#define IDC_PROMPT_CHARACTERS 1204

// The Differences dialog: the summary, the table and "Save list…"; Close is IDCANCEL
#define IDC_DIFF_SUMMARY 1301
#define IDC_DIFF_LIST 1302
#define IDC_DIFF_SAVE 1303

// The split and merge dialog: the kind, each file's label, name and Browse button
#define IDC_SPLIT_KIND 1401
#define IDC_SPLIT_FIRST_LABEL 1402
#define IDC_SPLIT_FIRST 1403
#define IDC_SPLIT_FIRST_BROWSE 1404
#define IDC_SPLIT_SECOND_LABEL 1405
#define IDC_SPLIT_SECOND 1406
#define IDC_SPLIT_SECOND_BROWSE 1407
#define IDC_SPLIT_PARTS_LABEL 1408

#endif
