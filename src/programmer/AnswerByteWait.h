#pragma once

#include <cstdint>
#include <functional>

namespace fenro {

class WindowInterface;
class ByteLink;
class ReceiveRing;

// The wait for the board's one-byte answer to a request just written, with the UI thread blocked: a number
// of looks at the receive ring, 10 ms apart (the hello and the erase). Only the first byte counts; anything
// after it stays in the ring until the next request empties it.
class AnswerByteWait {
public:
    enum class End {
        Answered,
        Silent,  // no byte after the last look, or the link hung up
        Stopped, // the program is being ended: nobody waits for a report
    };
    struct Result {
        End end = End::Silent;
        std::uint8_t byte = 0;
    };

    struct Looks {
        int count = 0;
        // A pause before the first look too (the hello); else the first look comes at once after the write.
        bool pauseFirst = false;
        // A pause ends as soon as a byte has come (fenro-cli's fast pace); else it lasts its 10 ms.
        bool prompt = false;
        // Before each pause, with the number of the look that follows it (the hello's progress).
        std::function<void(int look)> beforePause;
    };

    AnswerByteWait(WindowInterface& ui, const ByteLink& link, ReceiveRing& ring)
        : m_ui(ui), m_link(link), m_ring(ring) {}

    Result Wait(const Looks& looks);

private:
    WindowInterface& m_ui;
    const ByteLink& m_link;
    ReceiveRing& m_ring;
};

} // namespace fenro
