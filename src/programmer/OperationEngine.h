#pragma once

#include "programmer/OperationContext.h"
#include "window/Outcome.h"

#include <cstdint>

namespace fenro {

class WindowInterface;
class ByteLink;
class ReceiveRing;
class ImageBuffer;
class BoardConnection;

// The timer-driven device operations (read, burn, compare, blank check). A start command sets up the
// OperationContext and returns; every Tick() then sends the next request or looks for its answer. The
// window's 10 ms timer calls Tick(); tests and the command-line tool call it directly.
class OperationEngine {
public:
    OperationEngine(WindowInterface& ui, ByteLink& link, ReceiveRing& ring, ImageBuffer& buffer,
                    OperationContext& context, BoardConnection& connection);

    void Tick();

    // Device menu commands. A start replaces a running operation without a message.
    void StartRead();
    void StartCompare();
    void StartBlankCheck();
    void StartBurn(); // asks for confirmation first

    const OperationContext& Context() const { return m_context; }
    bool IsRunning() const { return m_context.state != OpIdle; }
    // How the last started command ended; Outcome::None while it still runs.
    Outcome LastOutcome() const { return m_lastOutcome; }

private:
    // (members are the engine implementation's)
    WindowInterface& m_ui;
    ByteLink& m_link;
    ReceiveRing& m_ring;
    ImageBuffer& m_buffer;
    OperationContext& m_context;
    BoardConnection& m_connection;
    Outcome m_lastOutcome = Outcome::None;
};

} // namespace fenro
