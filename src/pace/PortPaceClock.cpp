#include "pace/PortPaceClock.h"

#include "platform/StopSignal.h"
#include "serial/ReceiveRing.h"
#include "serial/SerialLink.h"

namespace fenro {

PaceClock::TimePoint PortPaceClock::Now() {
    return std::chrono::steady_clock::now();
}

void PortPaceClock::SleepFor(Duration duration) {
    Poll(Now() + duration, false);
}

bool PortPaceClock::WaitForByte(const ReceiveRing& ring, TimePoint deadline, unsigned beyond) {
    for (;;) {
        if (ring.Count() > beyond) {
            return true;
        }
        if (m_link.HungUp() || (m_stop != nullptr && m_stop->Requested())) {
            return false; // nothing more can come, or nobody waits for it
        }
        if (!Poll(deadline, true)) {
            if (Now() >= deadline) {
                return ring.Count() > beyond;
            }
            continue; // a signal or the stop pipe
        }
        m_link.ReceiveNow();
    }
}

bool PortPaceClock::WaitForAnswer(const ReceiveRing& ring, TimePoint deadline) {
    if (!m_link.BlockingReads() && !m_link.SetBlockingReads(true)) {
        return WaitForByte(ring, deadline, 0);
    }
    for (;;) {
        if (ring.Count() > 0) {
            return true;
        }
        if (m_link.HungUp() || (m_stop != nullptr && m_stop->Requested()) || Now() >= deadline) {
            return false;
        }
        // Ctrl+C ends the read with EINTR: the handlers are installed without SA_RESTART, and with the
        // reader held this is the only thread left to take the signal.
        m_link.ReceiveBlocking();
    }
}

bool PortPaceClock::Poll(TimePoint deadline, bool watchPort) {
    return m_link.WaitReadable(deadline, m_stop, watchPort);
}

ReaderHeld::ReaderHeld(SerialLink& link) : m_link(link) {
    m_link.HoldReader();
}

ReaderHeld::~ReaderHeld() {
    m_link.ReleaseReader();
}

} // namespace fenro
