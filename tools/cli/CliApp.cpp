#include "CliApp.h"

#include "ExitStatus.h"
#include "LoadRangeRule.h"
#include "TerminalWindow.h"

#include "buffer/ImageChecksums.h"
#include "files/ImageSplitFiles.h"
#include "oplog/OperationLog.h"
#include "pace/PaceChoice.h"
#include "platform/StopSignal.h"
#include "platform/Utf8Path.h"
#include "programmer/RomTypeTable.h"
#include "session/ProgrammerSession.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <utility>

namespace fenro::cli {

namespace {

// Size, CRC-32, SHA-1 and byte sum of the buffer's first size bytes, with its line end; for a 4-bit row
// also the low nibbles' CRC-32 and SHA-1.
std::string ChecksumLine(ProgrammerSession& session, std::size_t size, std::optional<int> row) {
    const bool lowNibbles = row && RomTypeTable::IsFourBitWide(RomTypeTable::Row(*row));
    return ImageChecksums::Of(session.Buffer().Bytes().first(size), lowNibbles).Line() + '\n';
}

} // namespace

CliApp::CliApp(CliOptions options, Environment environment, std::ostream& out, std::ostream& err,
               std::istream& in)
    : m_options(std::move(options)), m_env(std::move(environment)), m_out(out), m_err(err), m_in(in) {}

int CliApp::Run() {
    TerminalWindow::Settings settings;
    settings.appName = m_env.appName;
    // checksum, split and merge without --type select no row: gaps take 0xFF and the image's own size
    // counts, and their records name no ROM type.
    const bool filesOnly = m_options.command == CliOptions::Command::Checksum ||
                           m_options.command == CliOptions::Command::Split ||
                           m_options.command == CliOptions::Command::Merge;
    settings.romType = filesOnly && !m_options.romTypeGiven ? -1 : m_options.romType;
    if (CliOptions::NeedsFile(m_options.command)) {
        settings.file = m_options.file;
    }
    settings.yes = m_options.yes;
    settings.quiet = m_options.quiet;
    settings.askOnTerminal = m_env.inputIsTerminal;
    settings.progressInPlace = m_env.errorIsTerminal;
    settings.stop = m_env.stop;
    settings.translate = m_env.translate;
    TerminalWindow window(m_err, m_in, std::move(settings));

    // The port given on the command line is listed first, so it is the one the connection finds selected.
    ProgrammerSession session(window,
                              PortList(m_env.sysfsRoot, m_env.extraPorts, m_options.port.value_or("")));
    // At the fast pace the hello's answer is taken as it comes; --paced keeps the window's looks.
    session.Connection().SetPromptHello(!m_options.paced);
    session.Files().SetFormat(m_options.format);
    session.Files().SetStandardStreams(true);
    session.Ports().Scan();
    OperationLog log("fenro-cli", m_env.logPath);
    if (!m_options.noLog && !m_env.logPath.empty()) {
        // A log another program keeps locked costs a short wait at most, which Ctrl+C ends.
        log.SetStopCheck([this] { return Stopped(); });
        log.SetWarning([&window](const std::string& text) { window.Note(text); });
        session.SetCommandObserver([&log](const CommandRecord& record) { log.Add(record); });
    }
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

std::string CliApp::Tr(const std::string& text) const {
    return m_env.translate ? m_env.translate(text) : text;
}

int CliApp::LoadInput(ProgrammerSession& session, TerminalWindow& window) {
    const int row = window.RomTypeIndex();
    const auto placement = LoadRangeRule::For(window, RomTypeTable::Row(row), m_options.base.value_or(0));
    if (const int status = ExitStatus::OfInputFile(session.ReadFileToBuffer(row, placement)); status != 0) {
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
        for (int i = 0; i < session.Ports().Count(); ++i) {
            m_out << session.Ports().Description(i) << '\n';
        }
        m_out << std::flush;
        return ExitStatus::kSuccess;
    case Command::Read:
        if (const int status = AskOverwrite(window); status != 0) {
            return status; // asked before a read that may take minutes, not after it
        }
        if (const int status = m_options.passes > 1 ? VerifiedRead(session, window)
                                                    : Operate(session, window, [&] { session.ReadDevice(); });
            status != 0) {
            return status;
        }
        // What was read, before the file is written; on standard error, as standard output may carry the
        // image.
        if (!m_options.quiet) {
            m_err << ChecksumLine(session,
                                  static_cast<std::size_t>(RomTypeTable::Row(m_options.romType).size),
                                  m_options.romType)
                  << std::flush;
        }
        return ExitStatus::OfFile(session.WriteBufferToFile());
    case Command::Checksum: {
        const std::optional<int> row =
            m_options.romTypeGiven ? std::optional<int>(m_options.romType) : std::nullopt;
        // Without a type nothing is checked: the image is taken whole.
        const auto placement =
            row ? LoadRangeRule::For(window, RomTypeTable::Row(*row), m_options.base.value_or(0))
                : BufferFileCommands::Placement();
        if (const int status = ExitStatus::OfInputFile(session.ReadFileToBuffer(row, placement));
            status != 0) {
            return status;
        }
        m_out << ChecksumLine(session,
                              row ? static_cast<std::size_t>(RomTypeTable::Row(*row).size)
                                  : session.Files().LoadedSize(),
                              row)
              << std::flush;
        return ExitStatus::kSuccess;
    }
    case Command::Burn:
        // A file shorter than the device is padded with the device's own blank value (0x00 over an
        // EPROM's 0xFF could only be undone by UV light); the padding is burned like the rest.
        if (const int status = LoadInput(session, window); status != 0) {
            return status;
        }
        return Burn(session, window);
    case Command::Compare:
        if (const int status = LoadInput(session, window); status != 0) {
            return status;
        }
        if (m_options.all) {
            return CompareAll(session, window);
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
    case Command::Split:
    case Command::Merge:
        return SplitOrMerge(session);
    }
    return ExitStatus::kUsage;
}

int CliApp::SplitOrMerge(ProgrammerSession& session) {
    // Gaps between records: the type's blank value when a type is given.
    const std::uint8_t gap = m_options.romTypeGiven ? RomTypeTable::Row(m_options.romType).blankValue : 0xFF;
    const SplitKind kind = *m_options.splitKind;
    const std::string& in = m_options.file;
    const std::string& first = m_options.moreFiles[0];
    const std::string& second = m_options.moreFiles[1];
    const auto split = [&](ImageSplitFiles& files) {
        files.SetFormat(m_options.format);
        auto image = files.ReadImage(in, gap, ImageSplitFiles::kSplitCaption);
        if (image.outcome == Outcome::Success) {
            image.outcome = files.WriteParts(kind, image.bytes, first, second);
        }
        return image;
    };
    const auto merge = [&](ImageSplitFiles& files) {
        files.SetFormat(m_options.format);
        auto merged = files.ReadMerged(kind, in, first, gap);
        if (merged.outcome == Outcome::Success) {
            merged.outcome = files.WriteImage(merged.bytes, second);
            if (merged.outcome == Outcome::Success) {
                files.NoteDroppedNibbles(merged);
            }
        }
        return merged;
    };
    const ImageSplitFiles::Loaded done =
        m_options.command == CliOptions::Command::Split
            ? session.SplitOrMerge("Tools: Split image", first, second, split)
            : session.SplitOrMerge("Tools: Merge images", in, first, merge);
    return ExitStatus::OfFile(done.outcome);
}

int CliApp::AskOverwrite(TerminalWindow& window) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(Utf8Path(m_options.file), error))) {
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
    // The fast pace receives from the port on this thread (one wake-up and one read a byte); the window's
    // pace keeps the reader thread, as the window does.
    PaceChoice pace(session.Link(), !m_options.paced, PaceChoice::Host::Blocking, m_env.stop);
    const auto driver = pace.Driver(engine, session.Ring(), [&] { NoteSlowDown(window); });
    driver->SetStop(m_env.stop);
    const Outcome outcome = driver->Run();
    window.EndProgress();
    if (driver->Stopped()) {
        return m_env.stop->ExitStatus(); // unfinished: nothing of it is written anywhere
    }
    return ExitStatus::OfDevice(outcome);
}

void CliApp::NoteSlowDown(TerminalWindow& window) {
    if (m_slowDownNoted) {
        return; // once a command, also when its check, burn and verify each slow down
    }
    m_slowDownNoted = true;
    window.MessageBox("the board keeps sending bytes that answer no request; the rest goes one "
                      "request at a time, each after a quiet moment on the line",
                      m_env.appName, MB_OK | MB_ICONEXCLAMATION);
}

int CliApp::Drive(ProgrammerSession& session, TerminalWindow& window, const DeviceSequence& sequence) {
    OperationEngine& engine = session.Engine();
    // As Operate, for every step: the steps after the first start on a connected link, and an erase comes
    // before them, so the reader thread stays held throughout.
    PaceChoice pace(session.Link(), !m_options.paced, PaceChoice::Host::Blocking, m_env.stop);
    const auto driver = pace.Driver(engine, session.Ring(), [&] { NoteSlowDown(window); });
    driver->SetStop(m_env.stop);
    // Each step starts from the ending of the one before, inside the driver's run.
    while (sequence.Running() && !driver->Stopped()) {
        if (!engine.IsRunning()) {
            engine.ReleaseEnding(); // an ending the driver held when it stopped
            continue;
        }
        window.BeginProgress(sequence.StepName());
        driver->Run();
        window.EndProgress();
    }
    if (driver->Stopped()) {
        return m_env.stop->ExitStatus(); // unfinished: nothing of it is written anywhere
    }
    return ExitStatus::OfDevice(sequence.LastOutcome());
}

int CliApp::VerifiedRead(ProgrammerSession& session, TerminalWindow& window) {
    fenro::VerifiedRead& reader = session.VerifiedReader();
    session.VerifiedReadDevice(m_options.passes, false);
    const int status = Drive(session, window, reader);
    if (reader.LastOutcome() == Outcome::Mismatch && !Stopped()) {
        // Standard error: standard output may be where the image was to go.
        for (const auto& item : reader.Unstable().Items()) {
            m_err << UnstableReads::Line(item) << '\n';
        }
        m_err << Tr(reader.Unstable().Summary()) << '\n' << std::flush;
    }
    return status;
}

int CliApp::CompareAll(ProgrammerSession& session, TerminalWindow& window) {
    DifferenceScan& scan = session.Differences();
    session.ListDifferences(false);
    const int status = Drive(session, window, scan);
    if ((scan.LastOutcome() == Outcome::Success || scan.LastOutcome() == Outcome::Mismatch) && !Stopped()) {
        for (const auto& difference : scan.Differences().Items()) {
            m_out << DifferenceList::Line(difference) << '\n';
        }
        m_out << std::flush;
        m_err << Tr(scan.Differences().Summary()) << '\n' << std::flush;
    }
    return status;
}

int CliApp::Burn(ProgrammerSession& session, TerminalWindow& window) {
    const CheckedBurn::Steps steps{m_options.erase, !m_options.noCheck, !m_options.noVerify};
    if (!CheckedBurn::Needed(m_options.romType, steps)) {
        return Operate(session, window, [&] { session.BurnDevice(); });
    }
    CheckedBurn& burn = session.CheckedBurner();
    session.BurnDevice(steps, false);
    const int status = Drive(session, window, burn);
    if (Stopped()) {
        return status;
    }
    if (burn.HeldAlready()) {
        m_err << Tr(DifferenceList::kHoldsImage) << '\n' << std::flush;
    } else if (burn.LastOutcome() == Outcome::Mismatch && !burn.Differences().Empty()) {
        // Refused by the check: nothing was burned. The conflicts as compare --all lists differences.
        for (const auto& difference : burn.Differences().Items()) {
            m_out << DifferenceList::Line(difference) << '\n';
        }
        m_out << std::flush;
        m_err << Tr(burn.Differences().RefusalSummary()) << '\n' << std::flush;
    }
    return status;
}

int CliApp::SendDirect(Outcome outcome, const TerminalWindow& window) {
    // The status line is the only report of these two commands.
    if (outcome == Outcome::Success && !m_options.quiet) {
        m_err << window.LastStatus() << '\n' << std::flush;
    }
    return ExitStatus::OfDevice(outcome);
}

} // namespace fenro::cli
