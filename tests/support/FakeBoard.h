#pragma once

#include "VirtualClock.h"

#include "pace/PaceClock.h"
#include "serial/ByteLink.h"
#include "serial/ReceiveRing.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fenro::test {

// The programmer board on an in-memory link, for the unit and engine tests. It records what the program
// sends and answers as the firmware does, from a plain byte store: the hello with 0x5A, a 3-byte request
// (a read) with the stored byte, a 4-byte one (a burn) with 0x5A after storing its byte, a chip erase
// (0x33, 0x3A) with 0x5A. Its bytes go into the real ReceiveRing, as the reader thread would put them.
//
// Without a clock time stands still and every answer is in the ring as the request's Write returns. On a
// VirtualClock, answers come after latencyOf, and stray bytes at the times straysFor chooses.
class FakeBoard : public ByteLink {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Duration = PaceClock::Duration;
    using TimePoint = PaceClock::TimePoint;

    static constexpr std::uint8_t kHello = 0x60;
    static constexpr std::uint8_t kAck = 0x5A;
    static constexpr std::uint8_t kRefused = 0x45;

    // A read or burn the board takes on, as straysFor sees it.
    struct Served {
        unsigned index;          // among the reads and burns, from 0
        std::uint16_t address;   // as sent; the store wraps it
        bool burn;               // else a read
        std::uint8_t answer;     // its answer's first byte
        std::uint8_t nextAnswer; // what the same request at the next address would get
    };
    // One byte of no request.
    struct Stray {
        Duration delay; // after the answer; with beforeAnswer, after the request is taken on
        std::uint8_t value;
        bool beforeAnswer = false; // while the request comes in
    };

    explicit FakeBoard(ReceiveRing& ring, VirtualClock* clock = nullptr);
    FakeBoard(const FakeBoard&) = delete;
    FakeBoard& operator=(const FakeBoard&) = delete;

    // --- the link, as the test sets it ---
    int openResult = 0;
    std::string openFailure; // what OpenFailure tells after a failed Open
    bool hungUp = false;     // the port hung up under the open link (cleared by Open and Close)
    // The adapter is pulled as this write (counted from 1 in `writes`) goes out: it gets no answer.
    std::optional<std::size_t> hangUpAtWrite;
    // ... or as the read or burn of this address goes out.
    std::optional<std::uint16_t> hangUpAt;

    // --- the firmware ---
    Bytes device = Bytes(0x10000); // addresses wrap at its size
    std::optional<std::uint8_t> helloAnswer = kAck;
    std::optional<std::uint8_t> eraseAnswer = kAck;
    bool silent = false;                       // no answer to reads and burns
    std::set<std::uint16_t> silentAt;          // ... or to those at these addresses
    std::optional<std::uint8_t> secondAnswer;  // sent right after every read answer
    std::optional<std::uint16_t> refuseBurnAt; // answers 0x45 there and keeps the byte it had
    // Answers every request in place of the firmware (which Answer still is); no answer is silence.
    std::function<Bytes(const Bytes& request)> script;

    // --- timing, on a clock ---
    std::function<Duration(std::uint16_t address)> latencyOf; // unset: reads and burns answered at once
    // The firmware does one thing at a time: a request is taken on only after every byte the board has
    // still to send, strays too, is out (a character takes 87 us, as at 115200 baud).
    bool sequential = false;
    std::function<std::vector<Stray>(const Served&)> straysFor;

    // --- what the board saw ---
    std::vector<std::string> opened;
    int closes = 0;
    bool isOpen = false;
    std::vector<Bytes> writes; // every request, as it went out
    struct Taken {
        TimePoint at;
        std::uint16_t address;
    };
    std::vector<Taken> requests;  // the reads and burns, when they went out
    int requestsBeforeAnswer = 0; // reads and burns sent while an answer was still on its way
    unsigned strays = 0;          // stray bytes planned

    // The firmware's answer to a request; a burn changes the store.
    Bytes Answer(const Bytes& request);
    // Bytes that come from the board now, of no request (late or unsolicited).
    void Deliver(const Bytes& bytes);

    int Open(const std::string& portName) override;
    std::string OpenFailure() const override;
    void Close() override;
    int Write(const std::uint8_t* data, int count) override;
    bool HungUp() const override { return hungUp; }

private:
    struct Out {
        std::uint8_t byte;
        bool answer;
    };
    TimePoint Now() const;
    void Send(TimePoint at, std::uint8_t byte, bool answer);
    void DeliverDue(TimePoint now);

    ReceiveRing& m_ring;
    VirtualClock* m_clock;
    std::multimap<TimePoint, Out> m_out;
    TimePoint m_busyUntil{};
    int m_answersDue = 0;
};

} // namespace fenro::test
