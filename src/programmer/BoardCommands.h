#pragma once

#include "ui/Outcome.h"

#include <cstdint>
#include <optional>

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
    // The erase after its question was answered elsewhere (auto program's one confirmation): connection,
    // the row (the selector's when none), the request and the wait. A failure shows its message; a success
    // shows "ERASE process completed!" only with reportSuccess.
    Outcome EraseWithoutQuestion(std::optional<int> row, bool reportSuccess);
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
