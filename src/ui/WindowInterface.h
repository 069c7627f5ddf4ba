#pragma once

#include "ui/DifferenceTable.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

namespace fenro {

// Message box types and answers, with the values the board's users know from the Windows program.
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_YESNO = 0x04;
inline constexpr unsigned MB_ICONHAND = 0x10;        // stop: a failure at a device address
inline constexpr unsigned MB_ICONQUESTION = 0x20;    // with MB_YESNO: confirm burn, erase, overwrite
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30; // time-outs, connection, file errors
inline constexpr unsigned MB_ICONINFORMATION = 0x40; // success
inline constexpr unsigned MB_BUTTONMASK = 0x0F;
inline constexpr unsigned MB_ICONMASK = 0xF0;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

struct FileChooserRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    // Filter in the Windows form: "Desc (*.a)|*.a|Other (*.*)|*.*||".
    std::string filter;
    // Default extension as the Windows program gives it, e.g. "*.bin"; applied to a typed name without one.
    std::string defaultExt;
    // More filters in the same form, listed after the filter above, which stays first and selected.
    std::string moreFilters = {};
};

// Everything the logic needs from the main window. The Qt dialog implements it with widgets, the
// command-line tool with a terminal, and the tests with a recording fake. All calls come from the UI thread.
// An operation added here must also be passed on by CommandRecorder (programmer/CommandRecorder.h).
class WindowInterface {
public:
    virtual ~WindowInterface() = default;

    // Status line: set the text and schedule a repaint.
    virtual void SetStatusText(const std::string& text) = 0;
    // Progress bar: range [lower, upper] and position.
    virtual void SetProgressRange(int lower, int upper) = 0;
    virtual void SetProgressPos(int pos) = 0;
    // Paints the status line and the progress bar at once; used while the UI thread is blocked
    // (the hello exchange, the erase wait) so the user still sees the attempt.
    virtual void RepaintNow() = 0;

    // Modal message box; type is a button set ORed with an icon. Returns IDOK, IDYES or IDNO.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned type) = 0;
    // The executable's file name without its extension: the caption of caption-less message boxes.
    virtual std::string AppName() const = 0;

    // Hex view: empty it, or empty it and show these bytes from address 0, eight to a row.
    virtual void ClearBufferView() = 0;
    virtual void ShowBuffer(std::span<const std::uint8_t> bytes) = 0;
    // The Differences dialog (modal), its addresses marked in the hex view until the view is next rebuilt.
    // A terminal shows nothing here: fenro-cli prints the list itself.
    virtual void ShowDifferences(const DifferenceTable& table) { static_cast<void>(table); }

    // Current index of the ROM type selector: the RomTypeTable row, or -1 when nothing names a row.
    virtual int RomTypeIndex() const = 0;
    // Text of the entry selected in the port selector's list, or nothing when no entry is selected.
    virtual std::optional<std::string> SelectedPortName() const = 0;

    // File chooser; nothing when the user cancels.
    virtual std::optional<std::string> ChooseFile(const FileChooserRequest& request) = 0;

    // Blocks the UI thread for 10 ms (the looks at the receive ring during the hello and the erase).
    virtual void Sleep10ms() = 0;

    // A line beside a message box whose fixed text cannot say it, naming the file and the system's reason
    // ("/x/y.bin: Permission denied"). The window puts it on standard error, the terminal before the box.
    virtual void Note(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

    // The program has been asked to end (Ctrl+C, SIGTERM, SIGHUP): waits and long loops give up, and the
    // command ends without a report, so the program can close the link and go.
    virtual bool StopRequested() const { return false; }
    // A pipe or terminal chosen as input has nothing to read yet. The terminal waits until it has (0) or a
    // stop is requested (ECANCELED). The window does not wait (EAGAIN): its timer and its close would stop
    // meanwhile.
    virtual int WaitForInput(int fd) {
        static_cast<void>(fd);
        return EAGAIN;
    }
};

} // namespace fenro
