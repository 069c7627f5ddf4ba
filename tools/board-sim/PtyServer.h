#pragma once

#include "RequestFramer.h"
#include "RequestLog.h"
#include "VirtualBoard.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fenro::boardsim {

// The board's end of the serial line: a pseudo-terminal whose other side is the port the program opens.
// Runs the board one request at a time, as its firmware does, and writes each answer the moment it is due.
class PtyServer {
public:
    struct Settings {
        bool echo = false;
        std::optional<unsigned> hangUpAfter;
        std::optional<unsigned> lineRate; // baud; none: bytes pass at once
    };

    PtyServer(VirtualBoard& board, RequestLog& log, Settings settings);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Creates the pseudo-terminal in raw mode. Empty on success, else why it failed.
    std::string Open();
    // The port's device path, e.g. /dev/pts/3.
    const std::string& PortPath() const { return m_portPath; }

    // Stray bytes written to the port so far.
    unsigned StraysSent() const { return m_straysSent; }

    // Serves until stop becomes non-zero. Signals are blocked while serving and let in only while waiting
    // with waitMask, so a stop signal is never missed between a check of stop and the wait.
    void Serve(const volatile std::sig_atomic_t& stop, const sigset_t& waitMask);

private:
    using Clock = std::chrono::steady_clock;
    // The last answer before a hang-up gets this long to be read, at least the minimum (the line takes a
    // moment to hand written bytes to the reading side), at most the grace.
    static constexpr auto kLastAnswerMinimum = std::chrono::milliseconds(50);
    static constexpr auto kLastAnswerGrace = std::chrono::milliseconds(1000);
    static constexpr auto kHangUpPoll = std::chrono::milliseconds(5);
    // The bytes of a burst of strays follow each other, and an answer follows a stray, this much later:
    // each is a write of its own, so the program can take one alone, as from a real line.
    static constexpr auto kStrayGap = std::chrono::milliseconds(1);

    struct Request {
        Clock::time_point started; // its first character is in
        Clock::time_point ready;   // its last character is in
        std::vector<std::uint8_t> bytes;
    };
    struct Pending {
        std::vector<std::uint8_t> request;
        VirtualBoard::Answer answer;
    };
    // A stray a sequential firmware still has to send after an answer.
    struct DueStray {
        Clock::time_point at;
        int count = 0;
        std::vector<std::uint8_t> after; // the request whose answer it follows
    };
    struct OutByte {
        std::uint8_t value;
        bool stray;
    };

    void Receive(Clock::time_point now);
    void RunBoard(Clock::time_point now);
    // Takes up the first request; a stray that was due meanwhile goes out first.
    void TakeRequest(Clock::time_point now, const std::optional<DueStray>& due);
    // Puts bytes on the line from `from` on; returns when the last one is through.
    Clock::time_point Queue(const std::vector<std::uint8_t>& bytes, Clock::time_point from,
                            bool stray = false);
    // Puts count stray bytes of this value on the line from `from` on, kStrayGap apart.
    Clock::time_point QueueStrays(std::uint8_t value, int count, Clock::time_point from);
    // Writes the bytes that are through the line by now.
    void Flush(Clock::time_point now);
    // False when the bytes could not all be written.
    bool Send(const std::vector<std::uint8_t>& bytes);
    // One character's time on the line: 11 bits (start, 8 data, 2 stop).
    Clock::duration CharTime() const;
    void HangUp();
    // Bytes sent to the port that the program has not read yet.
    int WaitingAtPort() const;
    bool RequestLimitReached() const;

    VirtualBoard& m_board;
    RequestLog& m_log;
    Settings m_settings;
    int m_master = -1;
    // The board keeps the port side open too: the program closes and reopens the port, and with no
    // one holding it the line would hang up in between.
    int m_heldPort = -1;
    std::string m_portPath;
    RequestFramer m_framer;
    std::deque<Request> m_requests;                     // complete, not yet carried out
    Clock::time_point m_inLineFree;                     // the program's line is busy until then
    Clock::time_point m_outLineFree;                    // the board's line is busy until then
    std::multimap<Clock::time_point, OutByte> m_outbox; // bytes on the line, by when they are through
    unsigned m_requestCount = 0;
    unsigned m_straysSent = 0;
    std::optional<Pending> m_pending; // the answer the board is working on
    Clock::time_point m_pendingDue;
    std::optional<DueStray> m_strayDue;
    std::optional<Clock::time_point> m_hangUpFrom;
};

} // namespace fenro::boardsim
