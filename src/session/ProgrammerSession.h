#pragma once

#include "buffer/ImageBuffer.h"
#include "files/BufferFileCommands.h"
#include "files/ConversionTools.h"
#include "files/ImageSplitFiles.h"
#include "oplog/CommandRecord.h"
#include "programmer/AutoProgram.h"
#include "programmer/BoardCommands.h"
#include "programmer/BoardConnection.h"
#include "programmer/CheckedBurn.h"
#include "programmer/DifferenceScan.h"
#include "programmer/OperationContext.h"
#include "programmer/OperationEngine.h"
#include "programmer/VerifiedRead.h"
#include "serial/PortList.h"
#include "serial/ReceiveRing.h"
#include "serial/SerialLink.h"
#include "session/ChecksumCommand.h"
#include "session/CommandRecorder.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace fenro {

// The program's single instances (receive ring, serial link, port list, image buffer, operation context)
// and the commands built on them, for one front end: the window or the command-line tool. Each menu
// command of the window is one call here, and each device or file command ends in one CommandRecord for
// the observer (the operation log).
class ProgrammerSession {
public:
    explicit ProgrammerSession(WindowInterface& ui, PortList ports = PortList());
    ~ProgrammerSession();
    ProgrammerSession(const ProgrammerSession&) = delete;
    ProgrammerSession& operator=(const ProgrammerSession&) = delete;

    // Told of every device or file command when it has ended (a cancelled file chooser is no command).
    void SetCommandObserver(std::function<void(const CommandRecord&)> observer) {
        m_observer = std::move(observer);
    }

    // Device menu.
    // A read or blank check refills the buffer: what a file load put beyond the device is gone.
    void ReadDevice();
    void CompareDevice();
    void BlankCheck();
    // Asks first when the last file load put data beyond the selected device (BurnRangeCheck); a No
    // ends the command there (Cancelled). With steps the selected type takes (CheckedBurn::Needed) the
    // burn is checked, verified or preceded by an erase, and show says whether the check's refusal and
    // its "already holds" are shown (the window) or left to the caller (fenro-cli); without, it is the
    // plain burn. Returns how it ended: None while it runs.
    Outcome BurnDevice(CheckedBurn::Steps steps = {false, false, false}, bool show = true);
    // The read-back compare after a burn.
    void VerifyDevice();
    // Device > Stop: ends the running operation where it is.
    void StopOperation();
    Outcome Erase();
    Outcome RestartProgrammator();
    Outcome RunAddressCount();
    // Below the original items: commands made of several operations, run by the same ticks. Each is one
    // record, made when it ends. show / announce: the window's dialog and box; fenro-cli prints its own.
    void ListDifferences(bool show = true);
    void AutoProgramDevice(int row, AutoProgram::Steps steps);
    void VerifiedReadDevice(unsigned passes = VerifiedRead::kMinPasses, bool announce = true);
    DifferenceScan& Differences() { return m_differences; }
    AutoProgram& AutoProgrammer() { return m_autoProgram; }
    CheckedBurn& CheckedBurner() { return m_checkedBurn; }
    VerifiedRead& VerifiedReader() { return m_verifiedRead; }
    BoardCommands& Commands() { return m_commands; }
    // A device operation runs, or a command of several has steps to go.
    bool Busy() const {
        return m_engine.IsRunning() || m_differences.Running() || m_autoProgram.Running() ||
               m_checkedBurn.Running() || m_verifiedRead.Running();
    }
    // Device > "Stop", with the engine's own stop: no further step of these commands starts.
    void StopDeviceSequences() {
        m_differences.Stop();
        m_autoProgram.Stop();
        m_checkedBurn.Stop();
        m_verifiedRead.Stop();
    }

    // File menu. Read to Buffer fills with the blank value of the row the last device command recorded
    // (or of fillRow, for a caller that knows which device the file is for); Write and Compare use the size
    // of the row selected now. Without a placement, a record file whose data lies beyond the selected
    // device gets ReadFileRangeQuestion.
    Outcome ReadFileToBuffer(std::optional<int> fillRow = std::nullopt,
                             const BufferFileCommands::Placement& placement = {});
    // Read to Buffer of a file named without the chooser: a recent file, a file dropped on the window.
    Outcome ReadGivenFileToBuffer(const std::string& path);
    Outcome WriteBufferToFile();
    Outcome CompareFileToBuffer();
    // The hex view's "Checksums…" of the first size bytes of the selected row.
    Outcome ShowChecksums();
    BufferFileCommands& Files() { return m_files; }

    // Tools menu.
    Outcome BinToText();
    Outcome TextToBin();
    // "Split image…" and "Merge images…" (fenro-cli's split and merge): files alone. run does the work
    // with files whose boxes the record notes and returns the image split or merged; one record names
    // both parts and gives the image's CRC-32.
    ImageSplitFiles::Loaded SplitOrMerge(const char* command, const std::string& first,
                                         const std::string& second,
                                         const std::function<ImageSplitFiles::Loaded(ImageSplitFiles&)>& run);
    // Rescan: the caller lists Ports().Names() in its selector afterwards.
    void ReScanSerialPorts();
    // A port picked from the selector's list.
    void PortPicked() { m_connection.Disconnect(); }

    // Window closed: stop the reader thread and close the port. A device operation still running ends
    // its record as stopped.
    void Shutdown();

    const PortList& Ports() const { return m_ports; }
    PortList& Ports() { return m_ports; }
    ImageBuffer& Buffer() { return m_buffer; }
    const OperationContext& Context() const { return m_context; }
    OperationEngine& Engine() { return m_engine; }
    BoardConnection& Connection() { return m_connection; }
    ReceiveRing& Ring() { return m_ring; }
    SerialLink& Link() { return m_link; }

private:
    // Which bytes a device command's record gives the CRC-32 of: the first size bytes of the buffer.
    enum class Crc { None, OnSuccess, Always };
    struct Pending {
        CommandRecord record;
        std::chrono::steady_clock::time_point start;
        Crc crc = Crc::None;
    };

    Pending Open(const std::string& command, CommandRecord::Kind kind);
    // text: the ending's own text; otherwise the last box's, or a word for the outcome.
    void Close(Pending pending, Outcome outcome, const std::optional<std::string>& text = std::nullopt);
    void StartDevice(const char* command, void (OperationEngine::*start)(), Crc crc);
    void DeviceEnded(Outcome outcome, const std::string& text);
    // A command of several operations: its record is made when the sequence tells its ending.
    void StartSequence(const std::string& command, const std::function<void()>& start);
    void SequenceEnded(const DeviceSequence::Ending& ending);
    Outcome Board(const char* command, Outcome (BoardCommands::*run)());
    Outcome File(const char* command, CommandRecord::Kind kind, const std::function<Outcome()>& run,
                 const std::string& path = {});

    WindowInterface& m_ui;
    CommandRecorder m_recorder; // what the commands talk to
    ReceiveRing m_ring;
    SerialLink m_link;
    PortList m_ports;
    ImageBuffer m_buffer;
    OperationContext m_context;
    BoardConnection m_connection;
    OperationEngine m_engine;
    BoardCommands m_commands;
    DifferenceScan m_differences;
    AutoProgram m_autoProgram;
    CheckedBurn m_checkedBurn;
    VerifiedRead m_verifiedRead;
    BufferFileCommands m_files;
    ChecksumCommand m_checksums;
    ConversionTools m_tools;
    std::function<void(const CommandRecord&)> m_observer;
    std::optional<Pending> m_device;   // the running device operation's record
    std::optional<Pending> m_sequence; // the running command of several operations
};

} // namespace fenro
