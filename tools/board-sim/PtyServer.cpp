/*
 * Runs a virtual board on a pseudo-terminal. Open creates the master side, keeps a handle on the
 * port side and puts both in raw mode, and Serve then loops until stop is set. Each pass runs the
 * board on requests whose characters are fully in and writes the bytes whose line time has passed.
 * It then works out the earliest moment something falls due and waits in ppoll for that moment or
 * for input. Received bytes go through the framer into m_requests, stamped with when they started
 * and finished arriving. Answers and strays go into the time-ordered m_outbox through Queue, while
 * m_pending and m_strayDue keep the board to one request at a time.
 */
#include "PtyServer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace fenro::boardsim {

namespace {

// Builds "what: reason" from errno, so it must run before anything else can change errno; that is
// why callers take the message before HangUp closes descriptors.
std::string Failure(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// cfmakeraw turns off echo, line editing and character translation so every byte passes unchanged;
// false when the settings cannot be read or applied.
bool MakeRaw(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) {
        return false;
    }
    cfmakeraw(&settings);
    cfsetispeed(&settings, B115200);
    cfsetospeed(&settings, B115200);
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

} // namespace

PtyServer::PtyServer(VirtualBoard& board, RequestLog& log, Settings settings)
    : m_board(board), m_log(log), m_settings(settings) {}

PtyServer::~PtyServer() {
    HangUp();
}

std::string PtyServer::Open() {
    // O_NOCTTY keeps the master from becoming this process's controlling terminal, and O_CLOEXEC
    // keeps it out of child processes.
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0) {
        return Failure("cannot create a pseudo-terminal");
    }
    char name[PATH_MAX];
    // grantpt and unlockpt must both succeed before the port side can be opened; ptsname_r writes
    // that side's path into name.
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0 || ptsname_r(m_master, name, sizeof name) != 0) {
        const std::string error = Failure("cannot unlock the pseudo-terminal");
        HangUp();
        return error;
    }
    m_portPath = name;
    m_heldPort = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    // On any failure HangUp closes whichever of the two descriptors was opened and leaves both at
    // -1.
    if (m_heldPort < 0 || !MakeRaw(m_heldPort) || !MakeRaw(m_master)) {
        const std::string error = Failure("cannot set up the pseudo-terminal");
        HangUp();
        return error;
    }
    // Answers are dropped rather than block the board when nobody reads the port.
    if (fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK) != 0) {
        const std::string error = Failure("cannot set up the pseudo-terminal");
        HangUp();
        return error;
    }
    return {};
}

void PtyServer::Serve(const volatile std::sig_atomic_t& stop, const sigset_t& waitMask) {
    while (stop == 0) {
        const Clock::time_point now = Clock::now();
        // The board runs before Flush so an answer that fell due by now is queued and written in
        // this same pass.
        RunBoard(now);
        Flush(now);
        // wakeUp stays empty when nothing is timed, and ppoll then waits with no timeout for input
        // or a signal.
        std::optional<Clock::time_point> wakeUp;
        const auto wakeAt = [&wakeUp](Clock::time_point at) { wakeUp = wakeUp ? std::min(*wakeUp, at) : at; };
        // Only one of these sets the board's next time, in this order, because RunBoard handles
        // them in the same order and returns at the first one not yet due.
        if (m_pending) {
            wakeAt(m_pendingDue);
        } else if (m_strayDue) {
            wakeAt(m_strayDue->at);
        } else if (!m_requests.empty()) {
            wakeAt(m_requests.front().ready);
        }
        if (!m_outbox.empty()) {
            wakeAt(m_outbox.begin()->first);
        }
        if (m_master >= 0 && RequestLimitReached() && m_requests.empty() && !m_pending && !m_strayDue &&
            m_outbox.empty()) {
            // The last answer is still let through, as a cable pulled after it; then the line goes dead.
            if (!m_hangUpFrom) {
                m_hangUpFrom = now;
            }
            const auto since = now - *m_hangUpFrom;
            // With 50 ms and 1000 ms the port closes 50 ms after everything is out if the program
            // has read it all, else after one second at most; until then the loop looks again
            // every 5 ms.
            if (since >= kLastAnswerGrace || (since >= kLastAnswerMinimum && WaitingAtPort() == 0)) {
                HangUp();
            } else {
                wakeUp = now + kHangUpPoll;
            }
        }

        pollfd port{m_master, POLLIN, 0};
        timespec wait{};
        timespec* timeout = nullptr;
        if (wakeUp) {
            // Clamped at zero so a time already passed makes ppoll return at once instead of
            // getting a negative timespec.
            const auto left = std::max(Clock::duration::zero(), *wakeUp - Clock::now());
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            wait.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            wait.tv_nsec = static_cast<long>(ns % 1'000'000'000);
            timeout = &wait;
        }
        // After a hang-up only the stop signal is awaited.
        const int ready = ppoll(&port, m_master >= 0 ? 1 : 0, timeout, &waitMask);
        // Input is read only when POLLIN is reported.
        if (ready > 0 && (port.revents & POLLIN) != 0) {
            Receive(Clock::now());
        }
    }
}

// FIONREAD on the held port side counts bytes the master wrote that the reader has not taken. When
// the port is closed or the ioctl fails, the count is 0, which lets the hang-up go ahead after the
// minimum.
int PtyServer::WaitingAtPort() const {
    int waiting = 0;
    if (m_heldPort < 0 || ioctl(m_heldPort, FIONREAD, &waiting) != 0) {
        return 0;
    }
    return waiting;
}

// Takes at most 256 bytes a call; the rest waits for the next one. The master is non-blocking, so
// a call from RunBoard with nothing waiting just returns.
void PtyServer::Receive(Clock::time_point now) {
    std::uint8_t buffer[256];
    const ssize_t got = read(m_master, buffer, sizeof buffer);
    if (got <= 0) {
        return;
    }
    const auto received = std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(got));
    // In echo mode the bytes go straight back and are still framed, counted and logged, but no
    // request is queued, so the board never answers.
    if (m_settings.echo) {
        Queue({received.begin(), received.end()}, now);
        Flush(now);
    }
    for (const std::uint8_t byte : received) {
        if (RequestLimitReached()) {
            break; // unplugged: nothing after the last request reaches the board
        }
        // A character is in once its time on the line has passed.
        m_inLineFree = std::max(m_inLineFree, now) + CharTime();
        if (auto request = m_framer.Push(byte)) {
            ++m_requestCount;
            m_log.Write(*request);
            if (!m_settings.echo) {
                const auto length = static_cast<Clock::rep>(request->size());
                // At 9600 baud a character takes about 1.146 ms. When a 3-byte request arrives in
                // one read at t on an idle line, ready is t+3.44 ms and started is ready minus two
                // characters, t+1.15 ms, when its first character was through.
                m_requests.push_back(
                    {m_inLineFree - CharTime() * (length - 1), m_inLineFree, std::move(*request)});
            }
        }
    }
}

// Loops so that several requests due by now are handled in one call, and returns as soon as the
// next step lies in the future.
void PtyServer::RunBoard(Clock::time_point now) {
    // The board works on one request at a time: the next waits until the answer to this one is out.
    while (true) {
        if (m_pending) {
            if (now < m_pendingDue) {
                return;
            }
            const VirtualBoard::Answer& answer = m_pending->answer;
            // The answer goes on the line from its due time rather than from now, so a late pass
            // does not push its timing back.
            const Clock::time_point through = Queue(answer.bytes, m_pendingDue);
            if (answer.straysAfter > 0) {
                // Strays after an answer are timed from when its last byte is through, plus
                // strayAfterMs.
                const Clock::time_point at = through + std::chrono::milliseconds(answer.strayAfterMs);
                // A sequential firmware leaves the stray's value to be decided by the next
                // request; otherwise it is the complement of the answer's first byte now.
                if (m_board.Behaviour().stray.sequential) {
                    m_strayDue = DueStray{at, answer.straysAfter, m_pending->request};
                } else {
                    QueueStrays(static_cast<std::uint8_t>(~answer.bytes.front()), answer.straysAfter, at);
                }
            }
            m_pending.reset();
        }
        if (m_strayDue) {
            if (now < m_strayDue->at) {
                return; // a sequential firmware takes up no request before its stray is out
            }
            // The next request decides the stray's value: take in whatever the program has sent by now.
            Receive(now);
        }
        // The due stray is taken out here so that it is handled exactly once: with the next
        // request in TakeRequest, or alone just below.
        const std::optional<DueStray> due = std::exchange(m_strayDue, std::nullopt);
        if (m_requests.empty() || m_requests.front().ready > now) {
            if (due) {
                // No request has come in: the stray is the complement of what the next one would get.
                QueueStrays(static_cast<std::uint8_t>(~m_board.NextAnswer(due->after)), due->count, due->at);
            }
            return;
        }
        TakeRequest(now, due);
    }
}

// The stray value is the complement of the answer's first byte, or, with no or an empty answer, of
// what NextAnswer gives for the request; an answer of 0x3C gives 0xC3.
void PtyServer::TakeRequest(Clock::time_point now, const std::optional<DueStray>& due) {
    Request request = std::move(m_requests.front());
    m_requests.pop_front();
    std::optional<VirtualBoard::Answer> answer = m_board.Handle(request.bytes);
    const std::uint8_t stray = static_cast<std::uint8_t>(
        ~(answer && !answer->bytes.empty() ? answer->bytes.front() : m_board.NextAnswer(request.bytes)));
    std::optional<Clock::time_point> straysThrough;
    Clock::time_point duringFrom = request.started;
    // A stray still due from the last answer goes out first, and strays during this request start
    // no earlier than kStrayGap after it.
    if (due) {
        straysThrough = QueueStrays(stray, due->count, due->at);
        duringFrom = std::max(duringFrom, *straysThrough + kStrayGap);
    }
    // These strays end later than any earlier ones, so straysThrough now holds the last of all.
    if (answer && answer->straysBefore > 0) {
        straysThrough = QueueStrays(stray, answer->straysBefore, duringFrom);
    }
    // With no answer the strays above still go out, but nothing is pending, so RunBoard can take
    // the next request at once.
    if (!answer) {
        return;
    }
    // With a line rate the delay counts from when the request's last character was in, otherwise
    // from now; either way the answer comes at least kStrayGap after the last stray.
    m_pendingDue = (m_settings.lineRate ? request.ready : now) + std::chrono::milliseconds(answer->delayMs);
    if (straysThrough) {
        m_pendingDue = std::max(m_pendingDue, *straysThrough + kStrayGap);
    }
    m_pending = Pending{std::move(request.bytes), std::move(*answer)};
}

// At 115200 baud this is 11,000,000,000 ns / 115200 = 95,486 ns a character.
PtyServer::Clock::duration PtyServer::CharTime() const {
    if (!m_settings.lineRate) {
        return Clock::duration::zero();
    }
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(11'000'000'000LL) /
                                                       *m_settings.lineRate);
}

// Without a line rate every byte gets the time from, so the whole answer goes out in one Flush and
// m_outLineFree stays put. With a rate, each byte is one character time after the one before, and
// nothing overlaps bytes still on the line. The multimap keeps bytes with equal times in insertion
// order.
PtyServer::Clock::time_point PtyServer::Queue(const std::vector<std::uint8_t>& bytes, Clock::time_point from,
                                              bool stray) {
    Clock::time_point through = from;
    for (const std::uint8_t byte : bytes) {
        // On a line of a given rate a character follows the one before it; without one it is through at once.
        if (m_settings.lineRate) {
            m_outLineFree = std::max(m_outLineFree, from) + CharTime();
            through = m_outLineFree;
        }
        m_outbox.emplace(through, OutByte{byte, stray});
    }
    return through;
}

PtyServer::Clock::time_point PtyServer::QueueStrays(std::uint8_t value, int count, Clock::time_point from) {
    Clock::time_point through = from;
    for (int i = 0; i < count; ++i) {
        through = Queue({value}, i == 0 ? from : through + kStrayGap, true);
    }
    return through;
}

// Every byte due by now goes into one write; strays are counted only when the whole write
// succeeded.
void PtyServer::Flush(Clock::time_point now) {
    std::vector<std::uint8_t> due;
    unsigned strays = 0;
    while (!m_outbox.empty() && m_outbox.begin()->first <= now) {
        due.push_back(m_outbox.begin()->second.value);
        strays += m_outbox.begin()->second.stray ? 1 : 0;
        m_outbox.erase(m_outbox.begin());
    }
    if (!due.empty() && Send(due)) {
        m_straysSent += strays;
    }
}

bool PtyServer::Send(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (m_master >= 0 && done < bytes.size()) {
        const ssize_t wrote = write(m_master, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried. Because the master is non-blocking, a full buffer gives
        // a failure instead of a wait.
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false; // nobody reads the line: the bytes are lost, as on a real one
        }
        done += static_cast<std::size_t>(wrote);
    }
    return done == bytes.size();
}

// Both descriptors are reset to -1, so calling this again, as the destructor does after a hang-up,
// closes nothing twice, and Serve and Send then leave the port alone.
void PtyServer::HangUp() {
    if (m_heldPort >= 0) {
        close(m_heldPort);
        m_heldPort = -1;
    }
    if (m_master >= 0) {
        close(m_master);
        m_master = -1;
    }
}

// With no limit this is never reached; a limit of 0 is reached before any request, so all input is
// dropped.
bool PtyServer::RequestLimitReached() const {
    return m_settings.hangUpAfter && m_requestCount >= *m_settings.hangUpAfter;
}

} // namespace fenro::boardsim
