#include "TerminalWindow.h"
#include "ProgressLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace fenro::cli {
namespace {

// The streams are declared before the window so they are constructed before it, since the window
// is given them in its constructor.
struct Terminal {
    std::ostringstream err;
    std::istringstream in;
    TerminalWindow window;

    explicit Terminal(TerminalWindow::Settings settings, std::string input = {})
        : in(std::move(input)), window(err, in, std::move(settings)) {}
};

TEST(TerminalWindow, MessageBoxIsCaptionColonTextOnItsOwnLine) {
    Terminal t({});
    // A box with only an OK button or only an icon is answered IDOK at once, and its text goes out
    // unchanged, an embedded newline included.
    EXPECT_EQ(t.window.MessageBox("Burn failed at address = 0010", "BURN", MB_OK | MB_ICONHAND), IDOK);
    EXPECT_EQ(t.window.MessageBox("Compare process complete! \n ROM content match Buffer.",
                                  "Compapre ROM vs Buffer", MB_ICONINFORMATION),
              IDOK);
    EXPECT_EQ(t.err.str(),
              "BURN: Burn failed at address = 0010\n"
              "Compapre ROM vs Buffer: Compare process complete! \n ROM content match Buffer.\n");
}

struct QuestionCase {
    bool yes;
    bool askOnTerminal;
    std::string input;
    int answer;
    std::string shown; // what follows the question
};

void PrintTo(const QuestionCase& c, std::ostream* os) {
    *os << "yes=" << c.yes << " terminal=" << c.askOnTerminal << " input='" << c.input << "'";
}

class TerminalQuestion : public testing::TestWithParam<QuestionCase> {};

TEST_P(TerminalQuestion, IsAnsweredByYesTheTerminalOrNo) {
    const QuestionCase& c = GetParam();
    TerminalWindow::Settings settings;
    settings.yes = c.yes;
    settings.askOnTerminal = c.askOnTerminal;
    Terminal t(settings, c.input);
    EXPECT_EQ(
        t.window.MessageBox("Do you really want ERASE ROM device?", "Sure?", MB_YESNO | MB_ICONQUESTION),
        c.answer);
    // Every case prints the same question ending in [y/N]; only what follows it differs.
    EXPECT_EQ(t.err.str(), "Sure?: Do you really want ERASE ROM device? [y/N] " + c.shown);
}

// Without --yes and off a terminal the answer is No with a hint. On a terminal, "y" and " YES "
// give Yes, while "yep" and an empty line give No. End of input also gives No and closes the
// question's line with a newline.
INSTANTIATE_TEST_SUITE_P(
    Table, TerminalQuestion,
    testing::Values(QuestionCase{true, false, "", IDYES, "yes (--yes)\n"},
                    QuestionCase{true, true, "n\n", IDYES, "yes (--yes)\n"}, // --yes never reads the terminal
                    QuestionCase{false, false, "y\n", IDNO, "no (not a terminal; --yes answers Yes)\n"},
                    QuestionCase{false, true, "y\n", IDYES, ""},
                    QuestionCase{false, true, " YES \n", IDYES, ""},
                    QuestionCase{false, true, "\n", IDNO, ""}, QuestionCase{false, true, "yep\n", IDNO, ""},
                    QuestionCase{false, true, "", IDNO, "\n"})); // end of input

TEST(TerminalWindow, AnswersChooserWithTheFileAndSelectorsWithTheOptions) {
    TerminalWindow::Settings settings;
    settings.file = "image.bin";
    settings.romType = 4;
    settings.appName = "fenro-cli";
    Terminal t(settings);
    t.window.SetSelectedPort("/dev/pts/7");
    // The chooser returns the file option whatever its mode and filter; with no file set it
    // returns nullopt, as the port does before one is set.
    EXPECT_EQ(t.window.ChooseFile({FileChooserRequest::Mode::Save, "BIN Files (*.bin)|*.bin||", "*.bin"}),
              "image.bin");
    EXPECT_EQ(t.window.RomTypeIndex(), 4);
    EXPECT_EQ(t.window.SelectedPortName(), "/dev/pts/7");
    EXPECT_EQ(t.window.AppName(), "fenro-cli");

    Terminal none({});
    EXPECT_EQ(none.window.ChooseFile({}), std::nullopt);
    EXPECT_EQ(none.window.SelectedPortName(), std::nullopt);
}

TEST(TerminalWindow, StatusTextsAreKeptNotPrinted) {
    Terminal t({});
    // None of these texts reaches the error stream; only the latest one is kept for LastStatus.
    t.window.SetStatusText("ROM read at: 0x0010");
    t.window.SetStatusText("Idle");
    t.window.SetStatusText("FENRO_RESTART was sent.");
    EXPECT_EQ(t.err.str(), "");
    EXPECT_EQ(t.window.LastStatus(), "FENRO_RESTART was sent.");
}

// The engine's pattern: range 0..size, then the position after every accepted byte up to size - 1, then
// back to 0 when the operation ends.
void RunOperation(TerminalWindow& window, int size, bool withEndMessage) {
    window.SetProgressRange(0, size);
    window.SetProgressPos(0);
    window.BeginProgress("read");
    for (int pos = 1; pos < size; ++pos) {
        window.SetProgressPos(pos);
    }
    if (withEndMessage) {
        window.MessageBox("Burn process complete!", "BURN", MB_ICONINFORMATION);
    }
    window.SetProgressPos(0);
    window.EndProgress();
}

TEST(TerminalWindow, WithoutATerminalProgressIsOneLineAtEachTenth) {
    Terminal t({});
    // The hello exchange's progress before BeginProgress is not shown.
    t.window.SetProgressRange(0, 199);
    // These positions come before BeginProgress, so none of them may print a line.
    for (int k = 1; k <= 200; ++k) {
        t.window.SetProgressPos(k);
    }
    RunOperation(t.window, 256, true);

    std::istringstream lines(t.err.str());
    std::string line;
    int tenth = 0;
    // The loop stops at the first line that is not progress and leaves it in line, so the message
    // check below sees exactly that line.
    while (std::getline(lines, line) && line.starts_with("read")) {
        ++tenth;
        // The k-th progress line must show k times ten percent, so each tenth appears once and in
        // order.
        EXPECT_NE(line.find(" " + std::to_string(tenth * 10) + "%"), std::string::npos) << line;
    }
    EXPECT_EQ(tenth, 9); // the bar never shows full: the last position is size - 1
    EXPECT_EQ(line, "BURN: Burn process complete!");
    EXPECT_FALSE(std::getline(lines, line));
}

TEST(TerminalWindow, QuietShowsNoProgressButTheMessages) {
    TerminalWindow::Settings settings;
    settings.quiet = true;
    // Quiet outranks progressInPlace, so only the message reaches the stream.
    settings.progressInPlace = true;
    Terminal t(settings);
    RunOperation(t.window, 256, true);
    EXPECT_EQ(t.err.str(), "BURN: Burn process complete!\n");
}

TEST(TerminalWindow, OnATerminalOneLineIsRedrawnAndClearedBeforeAMessage) {
    TerminalWindow::Settings settings;
    settings.progressInPlace = true;
    Terminal t(settings);
    RunOperation(t.window, 256, true);
    const std::string out = t.err.str();
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "only the message ends a line";
    EXPECT_TRUE(out.starts_with("\rread       0%  0x0000")) << out;
    // "\r" returns to the start of the line and ESC [K erases to its end, so the message replaces
    // the progress line instead of trailing it.
    const std::string cleared = "\r\x1b[KBURN: Burn process complete!\n";
    ASSERT_GE(out.size(), cleared.size());
    EXPECT_EQ(out.substr(out.size() - cleared.size()), cleared);
}

TEST(TerminalWindow, OnATerminalAReadWithoutMessageLeavesNoLineBehind) {
    TerminalWindow::Settings settings;
    settings.progressInPlace = true;
    Terminal t(settings);
    RunOperation(t.window, 64, false);
    const std::string out = t.err.str();
    EXPECT_EQ(out.find('\n'), std::string::npos);
    // With no message, the end of progress only erases the line in place and adds no newline.
    EXPECT_TRUE(out.ends_with("\r\x1b[K")) << out;
}

struct LineCase {
    // pos is the current position, upper the range end, startPos the position when progress began,
    // and seconds the time since then.
    int pos, upper, startPos;
    double seconds;
    std::string text;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.text;
}

class ProgressLineFormat : public testing::TestWithParam<LineCase> {};

TEST_P(ProgressLineFormat, ShowsPercentAddressRateAndTimeLeft) {
    const LineCase& c = GetParam();
    EXPECT_EQ(ProgressLine::Format("read", c.pos, c.upper, c.startPos, c.seconds), c.text);
}

// The percent is truncated, so 255 of 256 shows 99. The rate is the bytes done since startPos over
// the seconds: 2048 bytes in 41 s shows 50 B/s and leaves 6144 × 41 / 2048 = 123 s, shown as 2:03.
// With zero seconds the rate shows -- and no time left is given.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgressLineFormat,
    testing::Values(LineCase{0, 8192, 0, 0.0, "read       0%  0x0000  -- B/s"},
                    LineCase{4096, 8192, 0, 2.0, "read      50%  0x1000  2048 B/s  0:02 left"},
                    LineCase{2048, 8192, 0, 41.0, "read      25%  0x0800  50 B/s  2:03 left"},
                    // The rate counts only what was done since the progress began.
                    LineCase{200, 256, 100, 1.0, "read      78%  0x00C8  100 B/s  0:01 left"},
                    LineCase{255, 256, 0, 0.5, "read      99%  0x00FF  510 B/s  0:00 left"}));

} // namespace
} // namespace fenro::cli
