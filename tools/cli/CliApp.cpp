#include "CliApp.h"

#include "ExitStatus.h"
#include "OperationDriver.h"
#include "SteadyPaceClock.h"
#include "TerminalWindow.h"

#include "programmer/ProgrammerSession.h"
#include "window/StopSignal.h"

#include <ostream>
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
    settings.stop = m_env.stop;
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
    // Ended by a signal: the link is closed and no output half-written; say so as shells expect.
    return Stopped() ? m_env.stop->ExitStatus() : status;
}

bool CliApp::Stopped() const {
    return m_env.stop != nullptr && m_env.stop->Requested();
}

int CliApp::LoadInput(ProgrammerSession& session, TerminalWindow& window) {
    if (const int status = ExitStatus::OfFile(session.ReadFileToBuffer(window.RomTypeIndex())); status != 0) {
        return status;
    }
    if (window.ShownLength() == 0) {
        const bool burn = m_options.command == CliOptions::Command::Burn;
        window.MessageBox(m_options.file + " is empty: nothing to " + (burn ? "burn." : "compare."),
                          "Read File", MB_ICONEXCLAMATION);
        return ExitStatus::kFileError;
    }
    return ExitStatus::kSuccess;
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
        if (const int status = Operate(session, window, [&] { session.ReadDevice(); }); status != 0) {
            return status;
        }
        return ExitStatus::OfFile(session.WriteBufferToFile());
    case Command::Burn:
        // A file shorter than the device is padded with the device's own blank value, so the burn leaves
        // the rest of the chip as it is (0x00 over an EPROM's 0xFF could only be undone by UV light).
        if (const int status = LoadInput(session, window); status != 0) {
            return status;
        }
        return Operate(session, window, [&] { session.BurnDevice(); });
    case Command::Compare:
        if (const int status = LoadInput(session, window); status != 0) {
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

int CliApp::Operate(ProgrammerSession& session, TerminalWindow& window, const std::function<void()>& start) {
    OperationEngine& engine = session.Engine();
    start();
    if (!engine.IsRunning()) {
        // Ended at its start: a No to the question, no board, or a refused ROM type.
        return ExitStatus::OfDevice(engine.LastOutcome());
    }
    window.BeginProgress(std::string(CliOptions::CommandName(m_options.command)));
    SteadyPaceClock clock;
    OperationDriver driver(engine, session.Ring(), clock,
                           m_options.paced ? OperationDriver::Pace::Window : OperationDriver::Pace::Prompt);
    driver.SetStop(m_env.stop);
    const Outcome outcome = driver.Run();
    window.EndProgress();
    if (driver.Stopped()) {
        return m_env.stop->ExitStatus(); // unfinished: nothing of it is written anywhere
    }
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
