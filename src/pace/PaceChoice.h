#pragma once

#include "pace/OperationDriver.h"
#include "pace/PortPaceClock.h"
#include "pace/SteadyPaceClock.h"

#include <functional>
#include <memory>
#include <optional>

namespace fenro {

class SerialLink;
class StopSignal;

// How a device operation is driven, chosen in this one place for the window and fenro-cli alike. The fast
// pace holds the link's reader thread, so the thread that drives the operation receives from the port
// itself: a byte costs one request, one wake-up and one read. The window's pace keeps the reader thread
// and its ring, and goes one step a tick. Made once the operation has started (the link is open then);
// the reader is released when it goes.
class PaceChoice {
public:
    enum class Host {
        // Waits in the clock (fenro-cli): at the fast pace the wait for an answer is one blocking read.
        Blocking,
        // Waits in its own event loop on the port and a timer (the window): the clock only tells the time.
        EventLoop,
    };

    PaceChoice(SerialLink& link, bool fast, Host host, const StopSignal* stop = nullptr);
    ~PaceChoice();
    PaceChoice(const PaceChoice&) = delete;
    PaceChoice& operator=(const PaceChoice&) = delete;

    bool Fast() const { return m_fast; }
    OperationDriver::Pace Pace() const {
        return m_fast ? OperationDriver::Pace::Prompt : OperationDriver::Pace::Window;
    }
    PaceClock& Clock();
    // The reader thread is held: answers come only when the driving thread receives them.
    bool HoldsReader() const { return m_held.has_value(); }

    // A driver at this pace for the operation the engine runs. slowDown: called once when it goes on at
    // the safe pace.
    std::unique_ptr<OperationDriver> Driver(OperationEngine& engine, const ReceiveRing& ring,
                                            std::function<void()> slowDown = {});

private:
    bool m_fast;
    SteadyPaceClock m_steady;
    std::optional<PortPaceClock> m_port;
    std::optional<ReaderHeld> m_held;
};

} // namespace fenro
