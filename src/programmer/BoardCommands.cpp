#include "programmer/BoardCommands.h"

// Placeholder until the direct board commands land.
namespace fenro {
BoardCommands::BoardCommands(WindowInterface& ui, ByteLink& link, ReceiveRing& ring, OperationContext& context,
                             BoardConnection& connection)
    : m_ui(ui), m_link(link), m_ring(ring), m_context(context), m_connection(connection) {}
Outcome BoardCommands::Erase() { return Outcome::None; }
Outcome BoardCommands::RestartProgrammator() { return Outcome::None; }
Outcome BoardCommands::RunAddressCount() { return Outcome::None; }
} // namespace fenro
