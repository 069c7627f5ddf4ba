/*
 * Simulates the board behind a serial link for tests. Each write is recorded, answered by `script`
 * or by `Answer` from the `device` memory, and the answer bytes are queued in `m_out` with the
 * time they are due. `DeliverDue` moves the due bytes into the receive ring. With a
 * `VirtualClock`, advancing the clock delivers them and `nextEvent` reports the earliest queued
 * time. Without one, `Now` is a default time point, so bytes queued with no added delay reach the
 * ring before `Write` returns.
 */
#include "FakeBoard.h"

#include <algorithm>
#include <chrono>

namespace fenro::test {

namespace {

constexpr PaceClock::Duration kCharTime = std::chrono::microseconds(87); // 11 bits at 115200 baud

// Little-endian address from bytes 1 and 2; for example {op, 0x34, 0x12} gives 0x1234. Callers
// must pass at least three bytes.
std::uint16_t AddressOf(const FakeBoard::Bytes& request) {
    return static_cast<std::uint16_t>(request[1] | (request[2] << 8));
}

} // namespace

FakeBoard::FakeBoard(ReceiveRing& ring, VirtualClock* clock) : m_ring(ring), m_clock(clock) {
    if (m_clock != nullptr) {
        m_clock->onAdvance = [this](TimePoint now) { DeliverDue(now); };
        m_clock->nextEvent = [this]() -> std::optional<TimePoint> {
            return m_out.empty() ? std::nullopt : std::optional<TimePoint>(m_out.begin()->first);
        };
    }
}

// One-byte requests are the hello and the erase commands. A three-byte request reads a cell, and a
// longer one burns `request[3]` and acknowledges unless that address is refused. Addresses wrap
// modulo the device size.
FakeBoard::Bytes FakeBoard::Answer(const Bytes& request) {
    if (request.size() == 1) {
        if (request[0] == kHello && helloAnswer) {
            return {*helloAnswer};
        }
        if ((request[0] == 0x33 || request[0] == 0x3A) && eraseAnswer) {
            return {*eraseAnswer};
        }
        return {};
    }
    if (request.size() < 3) {
        return {};
    }
    const std::uint16_t address = AddressOf(request);
    if (silent || silentAt.contains(address)) {
        return {};
    }
    // A reference, so a burn changes the stored value that later reads return.
    std::uint8_t& cell = device[address % device.size()];
    if (request.size() == 3) {
        Bytes answer{cell};
        if (secondAnswer) {
            answer.push_back(*secondAnswer);
        }
        return answer;
    }
    if (refuseBurnAt == address) {
        return {kRefused};
    }
    cell = request[3];
    return {kAck};
}

void FakeBoard::Deliver(const Bytes& bytes) {
    m_ring.Put(bytes.data(), static_cast<unsigned>(bytes.size()));
}

int FakeBoard::Open(const std::string& portName) {
    opened.push_back(portName);
    if (openResult != 0) {
        return openResult;
    }
    isOpen = true;
    hungUp = false;
    return 0;
}

std::string FakeBoard::OpenFailure() const {
    return openResult != 0 ? openFailure : std::string();
}

void FakeBoard::Close() {
    ++closes;
    isOpen = false;
    hungUp = false;
    m_out.clear(); // what the board still had to send never reaches a closed port
    // No answer is pending any more, so `requestsBeforeAnswer` only counts overlaps on the next
    // open.
    m_answersDue = 0;
    m_ring.Reset();
}

int FakeBoard::Write(const std::uint8_t* data, int count) {
    const TimePoint now = Now();
    writes.emplace_back(data, data + count);
    const Bytes& request = writes.back();
    const bool addressed = request.size() >= 3; // a read or a burn
    if (addressed) {
        // A nonzero count means an earlier answer is still queued, so this request went out before
        // it arrived.
        if (m_answersDue != 0) {
            ++requestsBeforeAnswer;
        }
        requests.push_back({now, AddressOf(request)});
        if (hangUpAt == AddressOf(request)) {
            hungUp = true;
        }
    }
    if (hangUpAtWrite == writes.size()) {
        hungUp = true;
    }
    // The request stays recorded even when it goes nowhere, and 1 reports the failed write.
    if (!isOpen || hungUp) {
        return 1;
    }
    const Bytes answer = script ? script(request) : Answer(request);
    if (!addressed) {
        for (const std::uint8_t byte : answer) {
            Send(now, byte, false); // the hello and the erase: at once
        }
    } else if (!answer.empty()) {
        const std::uint16_t address = AddressOf(request);
        const bool burn = request.size() == 4;
        // What the following read would return: an ack after a burn, or the next cell, with the
        // address wrapping at 16 bits.
        const std::uint8_t next =
            burn ? kAck : device[static_cast<std::uint16_t>(address + 1) % device.size()];
        const Served served{static_cast<unsigned>(requests.size() - 1), address, burn, answer.front(), next};
        const std::vector<Stray> planned = straysFor ? straysFor(served) : std::vector<Stray>();
        strays += static_cast<unsigned>(planned.size());

        // In sequential mode an answer cannot start until the board has finished sending its
        // earlier bytes.
        TimePoint at = sequential ? std::max(now, m_busyUntil) : now;
        for (const Stray& stray : planned) {
            if (stray.beforeAnswer) {
                Send(at + stray.delay, stray.value, false);
            }
        }
        // Strays placed before the answer are timed from the start; strays placed after it are
        // timed from the end of the latency.
        at += latencyOf ? latencyOf(address) : Duration{};
        for (const std::uint8_t byte : answer) {
            Send(at, byte, true);
        }
        for (const Stray& stray : planned) {
            if (!stray.beforeAnswer) {
                Send(at + stray.delay, stray.value, false);
            }
        }
    }
    DeliverDue(now);
    return 0;
}

FakeBoard::TimePoint FakeBoard::Now() const {
    return m_clock != nullptr ? m_clock->Now() : TimePoint{};
}

void FakeBoard::Send(TimePoint at, std::uint8_t byte, bool answer) {
    m_out.emplace(at, Out{byte, answer});
    m_answersDue += answer ? 1 : 0;
    // Each queued byte occupies the line for one character time past its send time.
    m_busyUntil = std::max(m_busyUntil, at + kCharTime);
}

void FakeBoard::DeliverDue(TimePoint now) {
    // `m_out` is ordered by time, so the loop stops at the first byte not yet due.
    while (!m_out.empty() && m_out.begin()->first <= now) {
        const Out out = m_out.begin()->second;
        m_out.erase(m_out.begin());
        m_answersDue -= out.answer ? 1 : 0;
        // Bytes that fall due during a hang-up are still removed from the queue but are lost.
        if (!hungUp) {
            m_ring.Put(&out.byte, 1);
        }
    }
}

} // namespace fenro::test
