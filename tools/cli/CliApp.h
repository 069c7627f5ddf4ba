#pragma once

#include "CliOptions.h"

#include "ui/Outcome.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace fenro {
class DeviceSequence;
class ProgrammerSession;
class StopSignal;
} // namespace fenro

namespace fenro::cli {

class TerminalWindow;

// Runs one parsed command line on a fresh ProgrammerSession behind a TerminalWindow and returns the
// exit status. Every operation is the session's own command; this class only sequences them.
class CliApp {
public:
    struct Environment {
        std::string appName = "fenro-cli";
        std::string sysfsRoot = "/sys/class/tty";
        std::string extraPorts;           // FENRO_EXTRA_PORTS
        bool inputIsTerminal = false;     // questions can be asked
        bool errorIsTerminal = false;     // progress is redrawn in place
        const StopSignal* stop = nullptr; // Ctrl+C, SIGTERM, SIGHUP end the command through its close
        std::string logPath;              // the operation log; empty: none
        // The user's language for the texts shown; none: English as they stand.
        std::function<std::string(const std::string&)> translate;
    };

    CliApp(CliOptions options, Environment environment, std::ostream& out, std::ostream& err,
           std::istream& in);

    int Run();

private:
    int Dispatch(ProgrammerSession& session, TerminalWindow& window);
    // Starts a timer-driven device operation and ticks it to its end.
    // phase: the progress line's label, by default the command's name.
    int Operate(ProgrammerSession& session, TerminalWindow& window, const std::function<void()>& start,
                const char* phase = nullptr);
    // Ticks a command made of several operations to its end, a progress line per step.
    int Drive(ProgrammerSession& session, TerminalWindow& window, const DeviceSequence& sequence);
    // read --passes N and compare --all.
    int VerifiedRead(ProgrammerSession& session, TerminalWindow& window);
    int CompareAll(ProgrammerSession& session, TerminalWindow& window);
    // burn: with its erase, check and verify the session's checked burn, else the plain one.
    int Burn(ProgrammerSession& session, TerminalWindow& window);
    // read FILE onto an existing FILE: its question, asked before the device is read.
    int AskOverwrite(TerminalWindow& window);
    int SendDirect(Outcome outcome, const TerminalWindow& window);
    // Loads FILE into the buffer for a burn or compare; an empty file is refused, as nothing would be
    // burned but the blank value.
    int LoadInput(ProgrammerSession& session, TerminalWindow& window);
    // split and merge: files only, no board.
    int SplitOrMerge(ProgrammerSession& session);
    bool Stopped() const;
    // A message of standard error in the user's language.
    std::string Tr(const std::string& text) const;
    // The note that the rest of an operation goes at the window's pace.
    void NoteSlowDown(TerminalWindow& window);

    CliOptions m_options;
    Environment m_env;
    std::ostream& m_out;
    std::ostream& m_err;
    std::istream& m_in;
    bool m_slowDownNoted = false;
};

} // namespace fenro::cli
