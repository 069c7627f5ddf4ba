/*
 * Chooses how an operation is driven: the window pace keeps the steady clock, while the fast pace
 * holds the reader thread when the link is open, and a blocking host also gets a port clock.
 */
#include "pace/PaceChoice.h"

#include "serial/SerialLink.h"

#include <utility>

namespace fenro {

PaceChoice::PaceChoice(SerialLink& link, bool fast, Host host, const StopSignal* stop) : m_fast(fast) {
    if (!fast) {
        return; // the reader thread fills the ring, and the steady clock waits on it
    }
    if (host == Host::Blocking) {
        m_port.emplace(link, stop);
    }
    if (link.IsOpen()) {
        m_held.emplace(link);
    }
}

PaceChoice::~PaceChoice() = default;

PaceClock& PaceChoice::Clock() {
    // Only a fast blocking choice has a port clock; every other choice uses the steady clock.
    if (m_port) {
        return *m_port;
    }
    return m_steady;
}

std::unique_ptr<OperationDriver> PaceChoice::Driver(OperationEngine& engine, const ReceiveRing& ring,
                                                    std::function<void()> slowDown) {
    return std::make_unique<OperationDriver>(engine, ring, Clock(), Pace(), std::move(slowDown));
}

} // namespace fenro
