/*
 * Presents the window interface on a terminal. Between BeginProgress and EndProgress, progress is
 * either one line rewritten in place or, off a terminal, a new line each time another tenth is
 * reached. Any other output first clears a line standing in place, and a question redraws it
 * afterwards. Questions are answered from remembered answers, from --yes, or from a line read on
 * input, and each wait goes through the stop signal when one is set.
 */
#include "TerminalWindow.h"

#include "ProgressLine.h"

#include "platform/StopSignal.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <istream>
#include <ostream>
#include <thread>
#include <unistd.h>
#ifndef _WIN32
#include <poll.h>
#endif
#include <utility>

namespace fenro::cli {

namespace {
// A line redrawn in place more often than this only flickers.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
} // namespace

TerminalWindow::TerminalWindow(std::ostream& err, std::istream& in, Settings settings)
    : m_err(err), m_in(in), m_settings(std::move(settings)) {}

void TerminalWindow::BeginProgress(const std::string& label) {
    m_active = !m_settings.quiet;
    m_label = label;
    // The rate counts only bytes done since this call, measured from the last position
    // SetProgressPos gave.
    m_startPos = m_pos;
    m_start = Clock::now();
    m_lastDraw = m_start;
    // The tenth already reached is recorded so that line-by-line reporting starts at the next
    // tenth: with range 0..100 and pos 35 it is 3.
    m_lastTenth = m_upper > m_lower ? (m_pos - m_lower) * 10 / (m_upper - m_lower) : 0;
    if (m_active && m_settings.progressInPlace) {
        // The redraw is forced so the line appears at once, without waiting out the redraw
        // interval.
        Draw(true);
    }
}

void TerminalWindow::EndProgress() {
    ClearLine();
    m_active = false;
}

void TerminalWindow::SetProgressRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
}

void TerminalWindow::SetProgressPos(int pos) {
    const int previous = m_pos;
    m_pos = pos;
    if (!m_active) {
        return;
    }
    if (pos < previous) {
        // The bar goes back to 0 when an operation ends: its progress is over.
        ClearLine();
        m_active = false;
        return;
    }
    Draw(false);
}

void TerminalWindow::Draw(bool force) {
    const auto now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    const int span = m_upper - m_lower;
    if (m_settings.progressInPlace) {
        // A redraw within 100 ms of the last one is skipped unless forced.
        if (!force && now - m_lastDraw < kRedrawInterval) {
            return;
        }
        m_lastDraw = now;
        // Positions are passed relative to lower so the percent and address count from the range's
        // start, and "\x1b[K" erases whatever a longer earlier line left behind.
        m_err << '\r' << ProgressLine::Format(m_label, m_pos - m_lower, span, m_startPos - m_lower, seconds)
              << "\x1b[K" << std::flush;
        m_lineShown = true;
        return;
    }
    if (span <= 0) {
        return;
    }
    // The tenth is clamped to 0..10 so a position outside the range cannot move the count past its
    // ends, and a line is printed only when the tenth grows.
    const int tenth = std::clamp((m_pos - m_lower) * 10 / span, 0, 10);
    if (tenth > m_lastTenth) {
        m_lastTenth = tenth;
        m_err << ProgressLine::Format(m_label, m_pos - m_lower, span, m_startPos - m_lower, seconds) << '\n'
              << std::flush;
    }
}

void TerminalWindow::ClearLine() {
    if (m_lineShown) {
        m_err << "\r\x1b[K" << std::flush;
        m_lineShown = false;
    }
}

void TerminalWindow::RememberAnswer(const std::string& text, const std::string& caption, int answer) {
    m_remembered[{text, caption}] = answer;
}

int TerminalWindow::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
    // Only Yes/No questions are answered from remembered answers; every other box is always shown.
    if ((type & MB_BUTTONMASK) == MB_YESNO) {
        if (const auto known = m_remembered.find({text, caption}); known != m_remembered.end()) {
            return known->second;
        }
    }
    // A progress line standing in place is cleared first so the message begins on a line of its
    // own.
    ClearLine();
    m_err << Tr(caption) << ": " << Tr(text);
    if ((type & MB_BUTTONMASK) != MB_YESNO) {
        m_err << '\n' << std::flush;
        return IDOK;
    }
    m_err << ' ' << Tr("[y/N]") << ' ';
    const int answer = AskYesNo();
    // The in-place progress line is drawn again at once, since the question replaced it.
    if (m_active && m_settings.progressInPlace) {
        Draw(true);
    }
    return answer;
}

void TerminalWindow::Note(const std::string& text) {
    ClearLine();
    m_err << m_settings.appName << ": " << Tr(text) << '\n' << std::flush;
}

int TerminalWindow::AskYesNo() {
    if (m_settings.yes) {
        m_err << Tr("yes (--yes)") << '\n' << std::flush;
        return IDYES;
    }
    if (!m_settings.askOnTerminal) {
        m_err << Tr("no (not a terminal; --yes answers Yes)") << '\n' << std::flush;
        return IDNO;
    }
    m_err << std::flush;
    std::string line;
    // The answer is awaited where Ctrl+C is seen; a signal is a No.
    if ((m_settings.stop != nullptr && !m_settings.stop->WaitReadable(STDIN_FILENO, -1)) ||
        !std::getline(m_in, line)) {
        // End of input also answers No; the newline ends the prompt's line.
        m_err << '\n' << std::flush;
        return IDNO;
    }
    std::string word;
    // Whitespace anywhere is dropped and each byte is lowercased, so " Y " and "yes\r" both match;
    // because this works byte by byte, the Cyrillic forms are listed in each case.
    for (char c : line) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    // The Russian prompt offers "д"; "y" is understood in every language.
    for (const char* yes : {"y", "yes", "д", "да", "Д", "Да", "ДА"}) {
        if (word == yes) {
            return IDYES;
        }
    }
    return IDNO;
}

std::string TerminalWindow::Tr(const std::string& text) const {
    return m_settings.translate ? m_settings.translate(text) : text;
}

std::optional<std::string> TerminalWindow::ChooseFile(const FileChooserRequest& /*request*/) {
    // Every file chooser is answered with the FILE argument, possibly none, and the request is
    // ignored.
    return m_settings.file;
}

void TerminalWindow::Sleep10ms() {
    if (m_settings.stop != nullptr) {
        m_settings.stop->WaitReadable(-1, 10); // ends early on a signal
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

bool TerminalWindow::StopRequested() const {
    return m_settings.stop != nullptr && m_settings.stop->Requested();
}

int TerminalWindow::WaitForInput(int fd) {
    if (m_settings.stop != nullptr) {
        // A wait ended by a stop reports ECANCELED, and 0 means fd is readable.
        return m_settings.stop->WaitReadable(fd, -1) ? 0 : ECANCELED;
    }
#ifdef _WIN32
    // Windows' reads of a pipe wait by themselves.
    static_cast<void>(fd);
    return 0;
#else
    pollfd ready{fd, POLLIN, 0};
    // poll is retried when a signal interrupts it, and any other failure returns its errno.
    while (::poll(&ready, 1, -1) < 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
#endif
}

} // namespace fenro::cli
