#pragma once

#include "buffer/BufferFileCommands.h"
#include "buffer/ChecksumCommand.h"
#include "buffer/ConversionTools.h"
#include "buffer/ImageBuffer.h"
#include "programmer/AutoProgram.h"
#include "programmer/BoardCommands.h"
#include "programmer/BoardConnection.h"
#include "programmer/DifferenceScan.h"
#include "programmer/OperationContext.h"
#include "programmer/OperationEngine.h"
#include "programmer/VerifiedRead.h"
#include "serial/PortList.h"
#include "serial/ReceiveRing.h"
#include "serial/SerialLink.h"

#include <optional>

namespace fenro {

// The program's single instances (receive ring, serial link, port list, image buffer, operation context)
// and the commands built on them, for one front end: the window or the command-line tool. Each menu
// command of the window is one call here.
class ProgrammerSession {
public:
    explicit ProgrammerSession(WindowInterface& ui, PortList ports = PortList());
    ~ProgrammerSession();
    ProgrammerSession(const ProgrammerSession&) = delete;
    ProgrammerSession& operator=(const ProgrammerSession&) = delete;

    // The 10 ms timer.
    void Tick() { m_engine.Tick(); }

    // Device menu.
    void ReadDevice() { m_engine.StartRead(); }
    void CompareDevice() { m_engine.StartCompare(); }
    void BlankCheck() { m_engine.StartBlankCheck(); }
    void BurnDevice() { m_engine.StartBurn(); }
    Outcome Erase() { return m_commands.Erase(); }
    Outcome RestartProgrammator() { return m_commands.RestartProgrammator(); }
    Outcome RunAddressCount() { return m_commands.RunAddressCount(); }
    // Below the specified items: commands made of several operations, run by the same ticks.
    void ListDifferences() { m_differences.Start(true); }
    void AutoProgramDevice(int row, AutoProgram::Steps steps) { m_autoProgram.Start(row, steps); }
    void VerifiedReadDevice(unsigned passes = VerifiedRead::kMinPasses) {
        m_verifiedRead.Start(passes, true);
    }
    DifferenceScan& Differences() { return m_differences; }
    AutoProgram& AutoProgrammer() { return m_autoProgram; }
    VerifiedRead& VerifiedReader() { return m_verifiedRead; }
    BoardCommands& Commands() { return m_commands; }
    // Device > "Stop", with the engine's own stop: no further step of these commands starts.
    void StopDeviceSequences() {
        m_differences.Stop();
        m_autoProgram.Stop();
        m_verifiedRead.Stop();
    }

    // File menu. Read to Buffer fills with the blank value of the row the last device command recorded
    // (or of fillRow, for a caller that knows which device the file is for); Write and Compare use the size
    // of the row selected now.
    Outcome ReadFileToBuffer(std::optional<int> fillRow = std::nullopt);
    Outcome WriteBufferToFile();
    Outcome CompareFileToBuffer();
    // The hex view's "Checksums…" of the first size bytes of the selected row.
    Outcome ShowChecksums();
    BufferFileCommands& Files() { return m_files; }

    // Tools menu.
    Outcome BinToText() { return m_tools.BinToText(); }
    Outcome TextToBin() { return m_tools.TextToBin(); }
    // Rescan: the caller lists Ports().Names() in its selector afterwards.
    void ReScanSerialPorts();
    // A port picked from the selector's list.
    void PortPicked() { m_connection.Disconnect(); }

    // Window closed: stop the reader thread and close the port.
    void Shutdown() { m_link.Close(); }

    const PortList& Ports() const { return m_ports; }
    PortList& Ports() { return m_ports; }
    ImageBuffer& Buffer() { return m_buffer; }
    const OperationContext& Context() const { return m_context; }
    OperationEngine& Engine() { return m_engine; }
    BoardConnection& Connection() { return m_connection; }
    ReceiveRing& Ring() { return m_ring; }
    SerialLink& Link() { return m_link; }

private:
    WindowInterface& m_ui;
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
    VerifiedRead m_verifiedRead;
    BufferFileCommands m_files;
    ChecksumCommand m_checksums;
    ConversionTools m_tools;
};

} // namespace fenro
