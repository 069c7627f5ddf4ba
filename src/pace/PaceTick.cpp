/*
 * Runs one engine tick and counts it, noting beforehand whether an operation or burn was running,
 * so the result can tell whether this tick ended it.
 */
#include "pace/PaceTick.h"

#include "programmer/OperationContext.h"
#include "programmer/OperationEngine.h"

namespace fenro {

PaceTick::Done PaceTick::Run() {
    Done done;
    done.wasRunning = m_engine.IsRunning();
    done.wasBurning = m_engine.Context().state == OpBurn;
    m_engine.Tick();
    ++m_count;
    done.ended = done.wasRunning && !m_engine.IsRunning();
    return done;
}

} // namespace fenro
