#include "programmer/OperationEngine.h"

// Placeholder until the operation engine lands.
namespace fenro {
OperationEngine::OperationEngine(WindowInterface& ui, ByteLink& link, ReceiveRing& ring, ImageBuffer& buffer,
                                 OperationContext& context, BoardConnection& connection)
    : m_ui(ui), m_link(link), m_ring(ring), m_buffer(buffer), m_context(context), m_connection(connection) {}
void OperationEngine::Tick() {}
void OperationEngine::StartRead() {}
void OperationEngine::StartCompare() {}
void OperationEngine::StartBlankCheck() {}
void OperationEngine::StartBurn() {}
} // namespace fenro
