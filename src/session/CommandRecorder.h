#pragma once

#include "ui/WindowInterface.h"

#include <chrono>
#include <optional>
#include <string>

namespace fenro {

// Stands between the commands and the real window, passing every call on and noting what the operation
// log needs to know of a command: the text of the last box that reported something (not a question) and
// the last file chosen. Every operation of WindowInterface must be passed on here.
class CommandRecorder : public WindowInterface {
public:
    explicit CommandRecorder(WindowInterface& ui) : m_ui(ui) {}

    // Forgets what was noted, at the start of a command.
    void Reset() {
        m_lastReport.reset();
        m_lastFile.reset();
    }
    const std::optional<std::string>& LastReport() const { return m_lastReport; }
    const std::optional<std::string>& LastFile() const { return m_lastFile; }
    // When the last question or file chooser was answered.
    std::chrono::steady_clock::time_point AnsweredAt() const { return m_answeredAt; }

    void SetStatusText(const std::string& text) override { m_ui.SetStatusText(text); }
    void SetProgressRange(int lower, int upper) override { m_ui.SetProgressRange(lower, upper); }
    void SetProgressPos(int pos) override { m_ui.SetProgressPos(pos); }
    void RepaintNow() override { m_ui.RepaintNow(); }
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override {
        // Noted before the box opens: ticks that run under it may end a command meanwhile.
        if ((type & MB_BUTTONMASK) != MB_YESNO) {
            m_lastReport = text;
            return m_ui.MessageBox(text, caption, type);
        }
        const int answer = m_ui.MessageBox(text, caption, type);
        m_answeredAt = std::chrono::steady_clock::now();
        return answer;
    }
    std::string AppName() const override { return m_ui.AppName(); }
    void ClearBufferView() override { m_ui.ClearBufferView(); }
    void ShowBuffer(std::span<const std::uint8_t> bytes) override { m_ui.ShowBuffer(bytes); }
    void ShowDifferences(const DifferenceTable& table) override { m_ui.ShowDifferences(table); }
    int RomTypeIndex() const override { return m_ui.RomTypeIndex(); }
    std::optional<std::string> SelectedPortName() const override { return m_ui.SelectedPortName(); }
    std::optional<std::string> ChooseFile(const FileChooserRequest& request) override {
        m_lastFile = m_ui.ChooseFile(request);
        m_answeredAt = std::chrono::steady_clock::now();
        return m_lastFile;
    }
    void Sleep10ms() override { m_ui.Sleep10ms(); }
    void Note(const std::string& text) override { m_ui.Note(text); }
    bool StopRequested() const override { return m_ui.StopRequested(); }
    int WaitForInput(int fd) override { return m_ui.WaitForInput(fd); }

private:
    WindowInterface& m_ui;
    std::optional<std::string> m_lastReport;
    std::optional<std::string> m_lastFile;
    std::chrono::steady_clock::time_point m_answeredAt{};
};

} // namespace fenro
