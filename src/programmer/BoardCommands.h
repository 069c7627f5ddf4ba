#pragma once

#include "window/Outcome.h"

#include <cstdint>

namespace fenro {

class WindowInterface;
class ByteLink;
class ReceiveRing;
class BoardConnection;
struct OperationContext;

// The Device commands that send one byte and do not use the timer cycle: Erase (waits for the answer with
// the UI thread blocked), Restart Programmator and Run Address Count (no wait).
class BoardCommands {
public:
    BoardCommands(WindowInterface& ui, ByteLink& link, ReceiveRing& ring, OperationContext& context,
                  BoardConnection& connection);

    Outcome Erase();
    Outcome RestartProgrammator();
    Outcome RunAddressCount();

private:
    // Restart and Run Address: connection step, then one byte with no answer awaited.
    Outcome SendDirect(std::uint8_t command, const char* statusText);

    WindowInterface& m_ui;
    ByteLink& m_link;
    ReceiveRing& m_ring;
    OperationContext& m_context;
    BoardConnection& m_connection;
};

} // namespace fenro
