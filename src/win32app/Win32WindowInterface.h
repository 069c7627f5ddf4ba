#pragma once

#include "commands/PaintRate.h"
#include "win32app/WindowsApi.h"

#include <functional>
#include <string>

namespace fenro {

class CommandGate;
class PortList;
class Win32HexView;

// What the logic needs from the main window, done with its Win32 controls: the status line (1013) and
// progress bar (1006), message boxes and the common file dialog, the hex view (1003) and the selectors
// (1001, 1002). Texts of the core reach the user in the chosen language (WindowTexts). The window's timer
// keeps ticking under every box and dialog: their modal loops dispatch its WM_TIMER to the window, so a
// running operation goes on underneath.
class Win32WindowInterface : public WindowInterface {
public:
    Win32WindowInterface(Win32HexView& hexView, CommandGate& gate);

    // The window's controls exist from now on.
    void Attach(HWND window) { m_window = window; }
    // The port selector lists the ports, the first one chosen.
    void ListPorts(const PortList& ports);
    // The ROM type selector lists the table's rows, each at its id, and row 0 is chosen.
    void ListRomTypes();
    // Boxes and file choosers shown while run runs belong to owner, a dialog of the window's: a box owned
    // by the window under it would give the window back its input when it closes, with the dialog still up.
    void OwnedBy(HWND owner, const std::function<void()>& run);
    // At the fast pace the status line and progress bar show their latest at most every 30 ms (timer
    // kPaintTimerId of the window, whose WM_TIMER comes to FlushPaint); a Win32 repaint is cheap, but
    // under Wine each is a round trip to the X server.
    static constexpr UINT_PTR kPaintTimerId = 2;
    void ThrottlePaint(bool on) { m_paint.SetThrottled(on); }
    void FlushPaint() { m_paint.Flush(); }

    void SetStatusText(const std::string& text) override;
    void SetProgressRange(int lower, int upper) override;
    void SetProgressPos(int pos) override;
    void RepaintNow() override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    std::string AppName() const override;
    void ClearBufferView() override;
    void ShowBuffer(std::span<const std::uint8_t> bytes) override;
    void ShowDifferences(const DifferenceTable& table) override;
    int RomTypeIndex() const override;
    std::optional<std::string> SelectedPortName() const override;
    std::optional<std::string> ChooseFile(const FileChooserRequest& request) override;
    void Sleep10ms() override;
    void Note(const std::string& text) override;

private:
    HWND Control(int id) const { return GetDlgItem(m_window, id); }
    HWND Owner() const { return m_owner != nullptr ? m_owner : m_window; }
    // A box with text and caption as they are given.
    int ShowBox(const std::string& text, const std::string& caption, unsigned type);

    Win32HexView& m_hexView;
    CommandGate& m_gate;
    HWND m_window = nullptr;
    HWND m_owner = nullptr; // a dialog of the window's that owns its boxes for now
    std::string m_status;   // what the status line shows: an idle tick sets the same text every 10 ms
    PaintRate<std::string> m_paint;
};

} // namespace fenro
