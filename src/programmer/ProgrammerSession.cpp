/*
 * Ties one front end's window to the serial ring, link, port list, image buffer and operation
 * context, and builds the connection, engine, board commands, multi-step sequences and file tools
 * on them. The file commands here read the ROM type selector at the moment of the call and pass
 * its row's size or blank value on, so a command run after the selector changes uses the new type.
 */
#include "programmer/ProgrammerSession.h"

#include "programmer/RomTypeTable.h"
#include "window/WindowInterface.h"

#include <optional>
#include <utility>

namespace fenro {

// Members are built in the header's declaration order, not this list's order, so m_ring exists
// before m_link takes it, and m_ports has been moved in before m_connection takes it by reference.
ProgrammerSession::ProgrammerSession(WindowInterface& ui, PortList ports)
    : m_ui(ui), m_link(m_ring), m_ports(std::move(ports)), m_connection(ui, m_link, m_ring, m_ports),
      m_engine(ui, m_link, m_ring, m_buffer, m_context, m_connection),
      m_commands(ui, m_link, m_ring, m_context, m_connection), m_differences(ui, m_engine, m_buffer),
      m_autoProgram(ui, m_engine, m_commands, m_buffer), m_verifiedRead(ui, m_engine, m_buffer),
      m_files(ui, m_buffer), m_checksums(ui, m_buffer), m_tools(ui) {}

ProgrammerSession::~ProgrammerSession() {
    // Runs before any member is destroyed, so the reader stops while the ring it fills still
    // exists; under the ByteLink contract a second Close after Shutdown is allowed.
    m_link.Close();
}

namespace {
// No size when the selector's index names no row, such as -1; the callees then get std::nullopt.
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
} // namespace

Outcome ProgrammerSession::ReadFileToBuffer(std::optional<int> fillRow) {
    // A fillRow outside the table falls back to the recorded row. With fillRow 0 the fill is the
    // K556RT4's 0x00, while the gap value still comes from the selected row, 0xFF for an i2764.
    const int row = fillRow && RomTypeTable::IsRow(*fillRow) ? *fillRow : m_context.row;
    return m_files.ReadToBuffer(RomTypeTable::Row(row).blankValue, SelectedGapValue(m_ui));
}

Outcome ProgrammerSession::WriteBufferToFile() {
    return m_files.WriteFromBuffer(SelectedSize(m_ui));
}

Outcome ProgrammerSession::CompareFileToBuffer() {
    return m_files.CompareToBuffer(SelectedSize(m_ui), SelectedGapValue(m_ui));
}

Outcome ProgrammerSession::ShowChecksums() {
    return m_checksums.Show(SelectedSize(m_ui));
}

void ProgrammerSession::ReScanSerialPorts() {
    // The connection holds this same port list by reference, so it is dropped before Scan rebuilds
    // the entries.
    m_connection.Disconnect();
    m_ports.Scan();
}

} // namespace fenro
