#pragma once

#include "pace/PaceClock.h"

namespace fenro {

class SerialLink;
class StopSignal;

// The driver's time when the thread that drives the operation receives from the port itself, the reader
// thread held: a wait for a byte is a wait on the port until the deadline, then one read into the ring,
// so a byte costs one wake-up and one read. A stop request (Ctrl+C) or a hang-up ends every wait at once.
// Blocking reads, once used, last until the reader is released.
class PortPaceClock : public PaceClock {
public:
    PortPaceClock(SerialLink& link, const StopSignal* stop) : m_link(link), m_stop(stop) {}

    TimePoint Now() override;
    void SleepFor(Duration duration) override;
    bool WaitForByte(const ReceiveRing& ring, TimePoint deadline, unsigned beyond = 0) override;
    // One blocking read of the port, as a plain client waits for its answer: no poll, no timer. Past its
    // deadline it ends within SerialLink::kBlockingReadMs. Falls back to WaitForByte when the port cannot
    // block.
    bool WaitForAnswer(const ReceiveRing& ring, TimePoint deadline) override;

private:
    // Waits on the port (when watchPort) and the stop request until the deadline; true when the port is
    // ready.
    bool Poll(TimePoint deadline, bool watchPort);

    SerialLink& m_link;
    const StopSignal* m_stop;
};

// Holds the link's reader thread while it lives: the fast pace receives from the port itself.
class ReaderHeld {
public:
    explicit ReaderHeld(SerialLink& link);
    ~ReaderHeld();
    ReaderHeld(const ReaderHeld&) = delete;
    ReaderHeld& operator=(const ReaderHeld&) = delete;

private:
    SerialLink& m_link;
};

} // namespace fenro
