/*
 * Wraps each user command in a CommandRecord for the operation log. Open resets the recorder and
 * notes the start time, ROM type and port. The command then runs in one of the components, and
 * Close fills in the outcome, the duration, the text and perhaps a CRC, then hands the record to
 * m_observer. File and Board commands run and close at once. Device operations and sequences end
 * later through the observers set in the constructor, each tracked in its own slot, m_device or
 * m_sequence, which holds at most one pending record.
 */
#include "session/ProgrammerSession.h"

#include "buffer/Crc32.h"
#include "programmer/BurnRangeCheck.h"
#include "programmer/ChipImage.h"
#include "programmer/RomTypeTable.h"
#include "session/ReadFileRangeQuestion.h"
#include "ui/WindowInterface.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <utility>

namespace fenro {

// The components are handed m_recorder, not the window, so the boxes they show and the files they
// choose are noted for the record; m_ui is read directly only for the selection.
ProgrammerSession::ProgrammerSession(WindowInterface& ui, PortList ports)
    : m_ui(ui), m_recorder(ui), m_link(m_ring), m_ports(std::move(ports)),
      m_connection(m_recorder, m_link, m_ring, m_ports),
      m_engine(m_recorder, m_link, m_ring, m_buffer, m_context, m_connection),
      m_commands(m_recorder, m_link, m_ring, m_context, m_connection),
      m_differences(m_recorder, m_engine, m_buffer),
      m_autoProgram(m_recorder, m_engine, m_commands, m_buffer),
      m_checkedBurn(m_recorder, m_engine, m_commands, m_buffer),
      m_verifiedRead(m_recorder, m_engine, m_buffer), m_files(m_recorder, m_buffer),
      m_checksums(m_recorder, m_buffer), m_tools(m_recorder) {
    // The engine's end of an operation closes the record held in m_device.
    m_engine.SetEndingObserver(
        [this](Outcome outcome, const std::string& text) { DeviceEnded(outcome, text); });
    // All four sequences share one observer and one slot, m_sequence, so starting any of them
    // replaces whichever is running.
    for (DeviceSequence* sequence : std::initializer_list<DeviceSequence*>{&m_differences, &m_autoProgram,
                                                                           &m_checkedBurn, &m_verifiedRead}) {
        sequence->SetEndingObserver([this](const DeviceSequence::Ending& ending) { SequenceEnded(ending); });
    }
}

// Closing the link joins its reader thread before the ring and the other members it uses are
// destroyed.
ProgrammerSession::~ProgrammerSession() {
    m_link.Close();
}

namespace {
// No size when the selection names no row; ChecksumCommand then shows "Unsupported Device!".
std::optional<std::uint32_t> SelectedSize(const WindowInterface& ui) {
    const int index = ui.RomTypeIndex();
    if (!RomTypeTable::IsRow(index)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(RomTypeTable::Row(index).size);
}

// The gaps between the records of a HEX or S-record file: the selected type's blank value, 0xFF when the
// selection names no row.
std::uint8_t SelectedGapValue(const WindowInterface& ui) {
    const int index = ui.RomTypeIndex();
    return RomTypeTable::IsRow(index) ? RomTypeTable::Row(index).blankValue : std::uint8_t{0xFF};
}

// "Device: Auto program (erase, burn, verify)": the steps the type takes, in their order.
std::string WithSteps(const char* command, int row, AutoProgram::Steps wanted) {
    std::string text = command;
    // With no row, the command's name stands alone.
    if (!RomTypeTable::IsRow(row)) {
        return text;
    }
    // Allowed may drop steps that were wanted, so the text shows the steps actually taken, e.g.
    // erase and verify allowed without check gives "Device: Auto program (erase, burn, verify)".
    const AutoProgram::Steps steps = AutoProgram::Allowed(row, wanted);
    text.append(" (");
    if (steps.erase) {
        text.append("erase, ");
    }
    if (steps.check) {
        text.append("check, ");
    }
    text.append("burn");
    if (steps.verify) {
        text.append(", verify");
    }
    text.append(")");
    return text;
}

// The log is read later, from anywhere: a file is named in full.
std::string FullPath(const std::string& path) {
    // An empty path and "-" are kept as they are.
    if (path.empty() || path == "-") {
        return path;
    }
    std::error_code ignored;
    // The error_code overload does not throw; when absolute fails it gives an empty path and the
    // original is logged instead.
    const auto absolute = std::filesystem::absolute(path, ignored);
    return absolute.empty() ? path : absolute.lexically_normal().string();
}
} // namespace

Outcome ProgrammerSession::ReadFileToBuffer(std::optional<int> fillRow,
                                            const BufferFileCommands::Placement& placement) {
    // The fill row given by the caller wins only when it names a row; otherwise the context's row
    // supplies the blank value.
    const int row = fillRow && RomTypeTable::IsRow(*fillRow) ? *fillRow : m_context.row;
    const int selected = m_ui.RomTypeIndex();
    // The range question is asked only when the caller passes an empty placement and the selection
    // names a row, and it goes through the recorder so its answer time is noted.
    const BufferFileCommands::Placement place =
        !placement && RomTypeTable::IsRow(selected)
            ? ReadFileRangeQuestion::For(m_recorder, RomTypeTable::Row(selected))
            : placement;
    return File("File: Read to Buffer", CommandRecord::Kind::FileLoad, [&] {
        return m_files.ReadToBuffer(RomTypeTable::Row(row).blankValue, SelectedGapValue(m_ui), place);
    });
}

Outcome ProgrammerSession::ReadGivenFileToBuffer(const std::string& path) {
    const int selected = m_ui.RomTypeIndex();
    const BufferFileCommands::Placement place =
        RomTypeTable::IsRow(selected) ? ReadFileRangeQuestion::For(m_recorder, RomTypeTable::Row(selected))
                                      : BufferFileCommands::Placement{};
    return File(
        "File: Read to Buffer", CommandRecord::Kind::FileLoad,
        [&] {
            // Unlike ReadFileToBuffer, the blank value here always comes from the context's row.
            return m_files.ReadGivenFile(path, RomTypeTable::Row(m_context.row).blankValue,
                                         SelectedGapValue(m_ui), place);
        },
        path);
}

Outcome ProgrammerSession::WriteBufferToFile() {
    return File("File: Write from Buffer", CommandRecord::Kind::FileWrite,
                [&] { return m_files.WriteFromBuffer(SelectedSize(m_ui)); });
}

Outcome ProgrammerSession::CompareFileToBuffer() {
    return File("File: Compare to Buffer", CommandRecord::Kind::FileOther,
                [&] { return m_files.CompareToBuffer(SelectedSize(m_ui), SelectedGapValue(m_ui)); });
}

Outcome ProgrammerSession::BinToText() {
    return File("Tools: BIN to TEXT", CommandRecord::Kind::FileOther, [&] { return m_tools.BinToText(); });
}

Outcome ProgrammerSession::TextToBin() {
    return File("Tools: TEXT to BIN", CommandRecord::Kind::FileOther, [&] { return m_tools.TextToBin(); });
}

void ProgrammerSession::ReadDevice() {
    StartDevice("Device: Read to buffer", &OperationEngine::StartRead, Crc::OnSuccess);
    // The state is checked after the start, so a read refused at its start leaves the loaded
    // file's extent in place.
    if (m_engine.Context().state == OpRead) {
        m_files.ForgetLoad(); // the buffer is refilled: what a file put beyond the device is gone
    }
}
void ProgrammerSession::CompareDevice() {
    StartDevice("Device: Compare to buffer", &OperationEngine::StartCompare, Crc::Always);
}
void ProgrammerSession::VerifyDevice() {
    StartDevice("Device: Verify", &OperationEngine::StartVerify, Crc::Always);
}
void ProgrammerSession::BlankCheck() {
    StartDevice("Device: Blank check", &OperationEngine::StartBlankCheck, Crc::None);
    if (m_engine.Context().state == OpBlankCheck) {
        m_files.ForgetLoad();
    }
}
Outcome ProgrammerSession::BurnDevice(CheckedBurn::Steps steps, bool show) {
    const int row = m_ui.RomTypeIndex();
    // A No here returns before any record is opened, so nothing is logged.
    if (!BurnRangeCheck::Confirm(m_recorder, m_files.LoadedExtent(), row)) {
        return Outcome::Cancelled;
    }
    // Without extra steps a plain burn runs as a device operation, and the engine's last outcome
    // is returned.
    if (!CheckedBurn::Needed(row, steps)) {
        StartDevice("Device: Burn from Buffer", &OperationEngine::StartBurn, Crc::Always);
        return m_engine.LastOutcome();
    }
    StartSequence(WithSteps("Device: Burn from Buffer", row, steps),
                  [&] { m_checkedBurn.Start(row, steps, show); });
    return m_checkedBurn.LastOutcome();
}

void ProgrammerSession::ListDifferences(bool show) {
    StartSequence("Device: List differences", [&] { m_differences.Start(show); });
}

void ProgrammerSession::AutoProgramDevice(int row, AutoProgram::Steps steps) {
    StartSequence(WithSteps("Device: Auto program", row, steps), [&] { m_autoProgram.Start(row, steps); });
}

void ProgrammerSession::VerifiedReadDevice(unsigned passes, bool announce) {
    std::string command = "Device: Verified read";
    // The pass count shows only above kMinPasses, e.g. "Device: Verified read (5 reads)" when 5
    // exceeds it.
    if (passes > VerifiedRead::kMinPasses) {
        command.append(" (").append(std::to_string(passes)).append(" reads)");
    }
    StartSequence(command, [&] { m_verifiedRead.Start(passes, announce); });
}
void ProgrammerSession::StopOperation() {
    m_engine.Stop();
}
Outcome ProgrammerSession::Erase() {
    return Board("Device: Erase", &BoardCommands::Erase);
}
Outcome ProgrammerSession::RestartProgrammator() {
    return Board("Device: Restart Programmator", &BoardCommands::RestartProgrammator);
}
Outcome ProgrammerSession::RunAddressCount() {
    return Board("Device: Run Address Count", &BoardCommands::RunAddressCount);
}

void ProgrammerSession::Shutdown() {
    // Closing the link first stops its reader thread; any record still pending is then logged as
    // cancelled.
    m_link.Close();
    for (std::optional<Pending>* running : {&m_device, &m_sequence}) {
        if (*running) {
            // The slot is emptied before Close, so it is already free when the observer runs.
            Pending pending = std::move(**running);
            running->reset();
            Close(std::move(pending), Outcome::Cancelled, "stopped before its end");
        }
    }
}

ProgrammerSession::Pending ProgrammerSession::Open(const std::string& command, CommandRecord::Kind kind) {
    // The recorder forgets the previous command's report and file, so Close sees only this
    // command's.
    m_recorder.Reset();
    Pending pending;
    // The steady clock measures the duration; the system clock gives the wall time logged.
    pending.start = std::chrono::steady_clock::now();
    CommandRecord& record = pending.record;
    record.kind = kind;
    record.started = std::chrono::system_clock::now();
    record.command = command;
    if (const int index = m_ui.RomTypeIndex(); RomTypeTable::IsRow(index)) {
        record.romType = std::string(RomTypeTable::Row(index).name);
    }
    if (kind == CommandRecord::Kind::Device) {
        // An empty target when no port is selected.
        record.target = m_ui.SelectedPortName().value_or("");
    }
    return pending;
}

void ProgrammerSession::Close(Pending pending, Outcome outcome, const std::optional<std::string>& text) {
    CommandRecord& record = pending.record;
    record.outcome = outcome;
    // The time the user took to choose or answer is not the command's.
    const auto start = std::max(pending.start, m_recorder.AnsweredAt());
    record.duration =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (text) {
        // The text given wins, an empty one meaning "complete"; failing that the last report box,
        // then a word for the outcome.
        record.outcomeText = text->empty() ? "complete" : *text;
    } else if (m_recorder.LastReport()) {
        record.outcomeText = *m_recorder.LastReport();
    } else {
        record.outcomeText = outcome == Outcome::Success     ? "complete"
                             : outcome == Outcome::Cancelled ? "cancelled"
                                                             : "failed";
    }
    // Always adds a CRC whatever the outcome, OnSuccess only on success, and None never.
    if (pending.crc == Crc::Always || (pending.crc == Crc::OnSuccess && outcome == Outcome::Success)) {
        // What the chip holds or is to hold: a K556RT4's low nibbles.
        const RomType& row = RomTypeTable::Row(m_context.row);
        // The context's row decides the size and the nibble form, not the current selection.
        record.crc32 = ChipImage::Crc(row, m_buffer.Bytes().first(static_cast<std::size_t>(row.size)));
    }
    if (m_observer) {
        m_observer(record);
    }
}

void ProgrammerSession::StartDevice(const char* command, void (OperationEngine::*start)(), Crc crc) {
    if (m_device) {
        // A start replaces the running operation, which never comes to its own end.
        Pending replaced = std::move(*m_device);
        m_device.reset();
        // The replaced operation is logged as cancelled, because its own end never arrives.
        Close(std::move(replaced), Outcome::Cancelled, "replaced by the next device command");
    }
    Pending pending = Open(command, CommandRecord::Kind::Device);
    pending.crc = crc;
    m_device = std::move(pending);
    (m_engine.*start)();
    // When the engine ended at once and its observer already closed the record, m_device is empty,
    // so the record is not closed twice.
    if (!m_engine.IsRunning() && m_device) {
        // Ended at its start: a No to the question, no board, or a refused ROM type. No bytes concerned.
        Pending ended = std::move(*m_device);
        m_device.reset();
        // An operation that never began touched no bytes, so its record carries no CRC.
        ended.crc = Crc::None;
        Close(std::move(ended), m_engine.LastOutcome());
    }
}

void ProgrammerSession::StartSequence(const std::string& command, const std::function<void()>& start) {
    if (m_sequence) {
        // A start abandons a run still going, which never comes to its own end.
        Pending replaced = std::move(*m_sequence);
        m_sequence.reset();
        Close(std::move(replaced), Outcome::Cancelled, "replaced by the next device command");
    }
    m_sequence = Open(command, CommandRecord::Kind::Device);
    // A sequence that ends at once is closed by SequenceEnded through its observer, so nothing is
    // checked here.
    start(); // may end at once: a No, no board
}

void ProgrammerSession::SequenceEnded(const DeviceSequence::Ending& ending) {
    if (!m_sequence) {
        return;
    }
    Pending ended = std::move(*m_sequence);
    m_sequence.reset();
    // The sequence supplies its own CRC.
    ended.record.crc32 = ending.crc32;
    Close(std::move(ended), ending.outcome,
          ending.text.empty() ? std::nullopt : std::optional<std::string>(ending.text));
}

void ProgrammerSession::DeviceEnded(Outcome outcome, const std::string& text) {
    // An end arriving after a replacement or Shutdown finds the slot empty and is ignored.
    if (!m_device) {
        return;
    }
    Pending ended = std::move(*m_device);
    m_device.reset();
    Close(std::move(ended), outcome, text);
}

Outcome ProgrammerSession::Board(const char* command, Outcome (BoardCommands::*run)()) {
    Pending pending = Open(command, CommandRecord::Kind::Device);
    // Board commands run synchronously, so the record is closed as soon as they return.
    const Outcome outcome = (m_commands.*run)();
    Close(std::move(pending), outcome);
    return outcome;
}

Outcome ProgrammerSession::File(const char* command, CommandRecord::Kind kind,
                                const std::function<Outcome()>& run, const std::string& path) {
    Pending pending = Open(command, kind);
    pending.record.target = path;
    const Outcome outcome = run();
    if (path.empty()) {
        // An empty path means the chooser was used; when nothing was chosen and the command was
        // cancelled, no record is written.
        if (!m_recorder.LastFile() && outcome == Outcome::Cancelled) {
            return outcome; // the chooser was closed: nothing was done
        }
        pending.record.target = m_recorder.LastFile().value_or("");
    }
    pending.record.target = FullPath(pending.record.target);
    if (kind == CommandRecord::Kind::FileLoad && outcome == Outcome::Success) {
        // The CRC covers only the bytes the load filled, LoadedSize of them.
        pending.record.crc32 = Crc32::Of(m_buffer.Bytes().first(m_files.LoadedSize()));
    }
    Close(std::move(pending), outcome);
    return outcome;
}

ImageSplitFiles::Loaded
ProgrammerSession::SplitOrMerge(const char* command, const std::string& first, const std::string& second,
                                const std::function<ImageSplitFiles::Loaded(ImageSplitFiles&)>& run) {
    Pending pending = Open(command, CommandRecord::Kind::FileOther);
    // Both files are named in full, joined by " + ".
    pending.record.target = FullPath(first) + " + " + FullPath(second);
    ImageSplitFiles files(m_recorder);
    ImageSplitFiles::Loaded done = run(files);
    if (done.outcome == Outcome::Success) {
        pending.record.crc32 = Crc32::Of(done.bytes);
    }
    Close(std::move(pending), done.outcome);
    return done;
}

Outcome ProgrammerSession::ShowChecksums() {
    const int index = m_ui.RomTypeIndex();
    // Low-nibble sums are asked for only when the selected row is four bits wide.
    return m_checksums.Show(SelectedSize(m_ui), RomTypeTable::IsRow(index) &&
                                                    RomTypeTable::IsFourBitWide(RomTypeTable::Row(index)));
}

void ProgrammerSession::ReScanSerialPorts() {
    m_connection.Disconnect();
    m_ports.Scan();
}

} // namespace fenro
