#pragma once

#include "ui/WindowInterface.h"

#include <functional>

class QDialog;

namespace fenro {

class HexEditor;
class ModalSteps;
class QtCommandGate;
class QtPace;
class StopSignal;
class WindowControls;

// What the logic needs from the main window, done with its Qt controls: the status line and progress bar,
// message boxes and file choosers (through the window's modal steps, the engine ticking underneath),
// the hex view and the selectors.
class QtWindowInterface : public WindowInterface {
public:
    QtWindowInterface(QDialog& window, WindowControls& controls, ModalSteps& modals, QtCommandGate& gate,
                      QtPace& pace);

    // The hex view's editor, told when the view is rebuilt; it is made after the interface.
    void SetEditor(HexEditor& editor) { m_editor = &editor; }
    void SetStopSignal(const StopSignal& stop) { m_stop = &stop; }
    // A modal dialog opened from inside a tick keeps the engine ticking underneath, as a message box does.
    void KeepTicking(const std::function<void()>& modal);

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
    bool StopRequested() const override;

private:
    QDialog& m_window;
    WindowControls& m_controls;
    ModalSteps& m_modals;
    QtCommandGate& m_gate;
    QtPace& m_pace;
    HexEditor* m_editor = nullptr;
    const StopSignal* m_stop = nullptr;
};

} // namespace fenro
