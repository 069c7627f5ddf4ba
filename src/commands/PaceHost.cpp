#include "commands/PaceHost.h"

#include "commands/CommandGate.h"
#include "session/ProgrammerSession.h"

#include <utility>

namespace fenro {

PaceHost::PaceHost(ProgrammerSession& session, CommandGate& gate, Toolkit& toolkit,
                   std::function<bool()> fastChosen, std::function<void(bool wasBurning)> followed)
    : m_session(session), m_gate(gate), m_toolkit(toolkit), m_fastChosen(std::move(fastChosen)),
      m_followed(std::move(followed)), m_tick(session.Engine()) {}

void PaceHost::Tick() {
    if (m_toolkit.FastBusy()) {
        return; // the steps are the fast pace's; idle ticks come again with its ending
    }
    ++m_tickDepth;
    m_followed(m_tick.Run().wasBurning);
    --m_tickDepth;
    m_gate.Update();
}

void PaceHost::Started() {
    m_fastBurning = m_session.Context().state == OpBurn;
    if (m_fastChosen() && m_session.Engine().IsRunning() && m_toolkit.TakeFast()) {
        if (m_toolkit.FastActive()) {
            m_toolkit.RunTicks(false); // its ticks would only return: the steps are the fast pace's
        }
        m_toolkit.Throttle(m_toolkit.FastActive());
        m_gate.Update();
    }
}

void PaceHost::FastEnded() {
    m_toolkit.RunTicks(true);
    m_toolkit.Throttle(false);
    m_followed(m_fastBurning);
    // A command of several operations has started its next one from this one's ending: it goes on at
    // the same pace.
    Started();
    m_gate.Update();
}

void PaceHost::Stop() {
    m_session.StopDeviceSequences(); // no further step starts
    if (m_toolkit.FastActive()) {
        m_toolkit.StopFast();
        return;
    }
    m_session.StopOperation();
}

void PaceHost::Close() {
    m_toolkit.AbandonFast();
    m_session.Shutdown();
    m_toolkit.RunTicks(false);
}

bool PaceHost::Busy() const {
    return m_session.Busy() || m_toolkit.FastBusy();
}

} // namespace fenro
