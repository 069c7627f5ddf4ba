#include "CliApp.h"

#include "ExitStatus.h"
#include "OperationDriver.h"
#include "SteadyPaceClock.h"
#include "TerminalWindow.h"

#include "programmer/ProgrammerSession.h"

#include <ostream>
#include <sys/stat.h>
#include <utility>

namespace fenro::cli {

CliApp::CliApp(CliOptions options, Environment environment, std::ostream& out, std::ostream& err,
               std::istream& in)
    : m_options(std::move(options)), m_env(std::move(environment)), m_out(out), m_err(err), m_in(in) {}

int CliApp::Run() {
    TerminalWindow::Settings settings;
    settings.appName = m_env.appName;
    settings.romType = m_options.romType;
    if (CliOptions::NeedsFile(m_options.command)) {
        settings.file = m_options.file;
    }
    settings.yes = m_options.yes;
    settings.quiet = m_options.quiet;
    settings.askOnTerminal = m_env.inputIsTerminal;
    settings.progressInPlace = m_env.errorIsTerminal;
    TerminalWindow window(m_err, m_in, std::move(settings));

    // The port given on the command line is listed first, so it is the one the connection finds selected.
    std::string extra = m_env.extraPorts;
    if (m_options.port) {
        extra = extra.empty() ? *m_options.port : *m_options.port + ":" + extra;
    }
    ProgrammerSession session(window, PortList(m_env.sysfsRoot, extra));
    session.Ports().Scan();
    const auto& names = session.Ports().Names();
    window.SetSelectedPort(names.empty() ? std::nullopt : std::optional<std::string>(names.front()));

    const int status = Dispatch(session, window);
    session.Shutdown();
    return status;
}

int CliApp::Dispatch(ProgrammerSession& session, TerminalWindow& window) {
    using Command = CliOptions::Command;
    switch (m_options.command) {
    case Command::Ports:
        for (const std::string& name : session.Ports().Names()) {
            m_out << name << '\n';
        }
        m_out << std::flush;
        return ExitStatus::kSuccess;
    case Command::Read:
        if (const int status = AskOverwrite(window); status != 0) {
            return status; // asked before a read that may take minutes, not after it
        }
        if (const int status = Operate(session, window, [&] { session.ReadDevice(); }); status != 0) {
            return status;
        }
        return ExitStatus::OfFile(session.WriteBufferToFile());
    case Command::Burn:
        // A file shorter than the device is padded with the device's own blank value (0x00 over an
        // EPROM's 0xFF could only be undone by UV light); the padding is burned like the rest.
        if (const int status = ExitStatus::OfInputFile(session.ReadFileToBuffer(window.RomTypeIndex()));
            status != 0) {
            return status;
        }
        if (const int status = Operate(session, window, [&] { session.BurnDevice(); });
            status != 0 || m_options.noVerify) {
            return status;
        }
        return Operate(
            session, window, [&] { session.CompareDevice(); }, "verify");
    case Command::Compare:
        if (const int status = ExitStatus::OfInputFile(session.ReadFileToBuffer(window.RomTypeIndex()));
            status != 0) {
            return status;
        }
        return Operate(session, window, [&] { session.CompareDevice(); });
    case Command::Blank:
        return Operate(session, window, [&] { session.BlankCheck(); });
    case Command::Erase:
        return ExitStatus::OfDevice(session.Erase());
    case Command::Restart:
        return SendDirect(session.RestartProgrammator(), window);
    case Command::RunAddress:
        return SendDirect(session.RunAddressCount(), window);
    case Command::BinToText:
        return ExitStatus::OfFile(session.BinToText());
    case Command::TextToBin:
        return ExitStatus::OfFile(session.TextToBin());
    }
    return ExitStatus::kUsage;
}

int CliApp::AskOverwrite(TerminalWindow& window) {
    struct stat existing {};
    if (::lstat(m_options.file.c_str(), &existing) != 0) {
        return ExitStatus::kSuccess;
    }
    const char* text = "Overwrite selected file?";
    const char* caption = "File already exist!";
    const int answer = window.MessageBox(text, caption, MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES) {
        return ExitStatus::kFileError;
    }
    window.RememberAnswer(text, caption, answer); // the write after the read asks it again
    return ExitStatus::kSuccess;
}

int CliApp::Operate(ProgrammerSession& session, TerminalWindow& window, const std::function<void()>& start,
                    const char* phase) {
    OperationEngine& engine = session.Engine();
    start();
    if (!engine.IsRunning()) {
        // Ended at its start: a No to the question, no board, or a refused ROM type.
        return ExitStatus::OfDevice(engine.LastOutcome());
    }
    window.BeginProgress(phase != nullptr ? phase : std::string(CliOptions::CommandName(m_options.command)));
    SteadyPaceClock clock;
    OperationDriver driver(
        engine, session.Ring(), clock,
        m_options.paced ? OperationDriver::Pace::Window : OperationDriver::Pace::Prompt, [&] {
            window.MessageBox("the board keeps sending bytes that answer no request; the rest goes one "
                              "request at a time, as with --paced",
                              m_env.appName, MB_OK | MB_ICONEXCLAMATION);
        });
    const Outcome outcome = driver.Run();
    window.EndProgress();
    return ExitStatus::OfDevice(outcome);
}

int CliApp::SendDirect(Outcome outcome, const TerminalWindow& window) {
    // The status line is the only report of these two commands.
    if (outcome == Outcome::Success && !m_options.quiet) {
        m_err << window.LastStatus() << '\n' << std::flush;
    }
    return ExitStatus::OfDevice(outcome);
}

} // namespace fenro::cli
