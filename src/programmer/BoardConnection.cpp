#include "programmer/BoardConnection.h"

// Placeholder until the board connection lands.
namespace fenro {
BoardConnection::BoardConnection(WindowInterface& ui, ByteLink& link, ReceiveRing& ring, const PortList& ports)
    : m_ui(ui), m_link(link), m_ring(ring), m_ports(ports) {}
bool BoardConnection::EnsureBoardConnected() { return false; }
bool BoardConnection::ConnectBoard() { return false; }
void BoardConnection::Disconnect() {}
} // namespace fenro
