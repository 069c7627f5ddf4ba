#pragma once

#include "ui/WindowInterface.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace fenro {
class StopSignal;
}

namespace fenro::cli {

// The window interface on a terminal: message boxes become "Caption: text" lines on standard error,
// questions are asked on a terminal (or answered by --yes, or No), the file chooser answers with the FILE
// argument, and the progress bar becomes a progress line. The hex view and the status line are not shown:
// status texts would only repeat the progress.
class TerminalWindow : public WindowInterface {
public:
    struct Settings {
        std::string appName = "fenro-cli";
        int romType = 0;
        std::optional<std::string> file; // the answer of every file chooser
        bool yes = false;                // answer Yes to every question
        bool quiet = false;              // no progress
        bool askOnTerminal = false;      // input is a terminal: questions are asked there
        bool progressInPlace = false;    // the output is a terminal: one line redrawn in place
        // Ctrl+C, SIGTERM, SIGHUP: every wait ends when one comes. None in tests that need no signals.
        const StopSignal* stop = nullptr;
        // The user's language for the texts shown; none: English as they stand.
        std::function<std::string(const std::string&)> translate;
    };

    TerminalWindow(std::ostream& err, std::istream& in, Settings settings);

    // The port the connection opens: --port, or the first listed port.
    void SetSelectedPort(std::optional<std::string> port) { m_port = std::move(port); }
    // The progress bar's changes are shown as the progress of label between these two calls.
    void BeginProgress(const std::string& label);
    void EndProgress();
    // This question is answered again with answer, without asking (it was asked earlier in the command).
    void RememberAnswer(const std::string& text, const std::string& caption, int answer);
    // The most recent status line text ("FENRO_RESTART was sent.").
    const std::string& LastStatus() const { return m_status; }
    // How many bytes the hex view was last given: the length of a file loaded into the buffer.
    std::size_t ShownLength() const { return m_shownLength; }

    void SetStatusText(const std::string& text) override { m_status = text; }
    void SetProgressRange(int lower, int upper) override;
    void SetProgressPos(int pos) override;
    void RepaintNow() override {}
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    // "fenro-cli: text", on a line of its own.
    void Note(const std::string& text) override;
    std::string AppName() const override { return m_settings.appName; }
    void ClearBufferView() override {}
    void ShowBuffer(std::span<const std::uint8_t> bytes) override { m_shownLength = bytes.size(); }
    int RomTypeIndex() const override { return m_settings.romType; }
    std::optional<std::string> SelectedPortName() const override { return m_port; }
    std::optional<std::string> ChooseFile(const FileChooserRequest& request) override;
    void Sleep10ms() override;
    bool StopRequested() const override;
    int WaitForInput(int fd) override;

private:
    using Clock = std::chrono::steady_clock;

    void Draw(bool force);
    void ClearLine();
    int AskYesNo();
    std::string Tr(const std::string& text) const;

    std::ostream& m_err;
    std::istream& m_in;
    Settings m_settings;
    std::optional<std::string> m_port;
    std::string m_status;
    std::size_t m_shownLength = 0;
    std::map<std::pair<std::string, std::string>, int> m_remembered;

    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;

    bool m_active = false;    // between BeginProgress and EndProgress, until the bar goes back
    bool m_lineShown = false; // a progress line stands in place and must be cleared before other output
    std::string m_label;
    int m_startPos = 0;
    int m_lastTenth = 0;
    Clock::time_point m_start;
    Clock::time_point m_lastDraw;
};

} // namespace fenro::cli
