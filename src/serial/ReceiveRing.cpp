/*
 * A fixed-size byte ring that one thread fills and another empties, with every operation under
 * m_lock. Put and PutFrom copy bytes in through Store, and notify m_arrived after unlocking. Get
 * takes out one byte at a time, and WaitForData sleeps on m_arrived until enough bytes are
 * waiting. Discard, and Reset through it, empties the ring and, when a port reader is attached,
 * also reads the port dry under the same lock. PutFrom holds that lock across its own read and
 * store, so no byte read from the port can be outside the ring while it is emptied.
 */
#include "serial/ReceiveRing.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace fenro {

namespace {
// Caps one Discard's drain at 64 reads of 256 bytes, so at most 16384 bytes come from the port per
// call.
constexpr unsigned kMaxDrainReads = 64;
} // namespace

unsigned ReceiveRing::Put(const std::uint8_t* data, unsigned n) {
    std::unique_lock<std::mutex> guard(m_lock);
    const unsigned stored = Store(data, n);
    // Unlocking before the notify spares woken waiters from blocking at once on a mutex still
    // held, and a full ring that stored nothing notifies no one.
    guard.unlock();
    if (stored != 0) {
        m_arrived.notify_all();
    }
    return stored;
}

long ReceiveRing::PutFrom(std::uint8_t* buffer, unsigned max, const PortRead& read) {
    std::unique_lock<std::mutex> guard(m_lock);
    // Reading while the lock is held means a concurrent Discard runs wholly before this read or
    // wholly after the store, never between them.
    const long got = read(buffer, max);
    const unsigned stored = got > 0 ? Store(buffer, static_cast<unsigned>(got)) : 0;
    guard.unlock();
    if (stored != 0) {
        m_arrived.notify_all();
    }
    // Returns what the port gave, not what was stored: bytes beyond the free space are lost
    // without any sign in the result.
    return got;
}

unsigned ReceiveRing::Store(const std::uint8_t* data, unsigned n) {
    // The oldest bytes win: what does not fit is the newest of this run and is dropped.
    const unsigned stored = std::min(n, kCapacity - m_count);
    if (stored == 0) {
        return 0;
    }
    // Splits a copy that crosses the end: with writePos 2040 and 20 bytes stored, 8 go at the end,
    // 12 at the start, and writePos becomes 12.
    const unsigned firstRun = std::min(stored, kCapacity - m_writePos);
    std::memcpy(m_storage.data() + m_writePos, data, firstRun);
    if (stored > firstRun) {
        std::memcpy(m_storage.data(), data + firstRun, stored - firstRun);
    }
    m_writePos = (m_writePos + stored) % kCapacity;
    m_count += stored;
    return stored;
}

int ReceiveRing::Get(std::uint8_t& out) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_count == 0) {
        return 0;
    }
    out = m_storage[m_readPos];
    m_readPos = (m_readPos + 1) % kCapacity;
    --m_count;
    return 1;
}

void ReceiveRing::Reset() {
    Discard();
}

unsigned ReceiveRing::Count() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_count;
}

unsigned ReceiveRing::Discard(bool readPort) {
    std::lock_guard<std::mutex> guard(m_lock);
    unsigned dropped = m_count;
    if (m_port && readPort) {
        // Everything the port holds now is older than the request about to go out.
        // The bound only matters for a peer that floods the line faster than it can be read.
        std::uint8_t scratch[256];
        for (unsigned reads = 0; reads < kMaxDrainReads; ++reads) {
            const long got = m_port(scratch, sizeof scratch);
            if (got <= 0) {
                break;
            }
            dropped += static_cast<unsigned>(got);
        }
    }
    // With the count at zero, any equal read and write positions describe an empty ring, so zero
    // is simply the start.
    m_readPos = 0;
    m_writePos = 0;
    m_count = 0;
    return dropped;
}

void ReceiveRing::AttachPort(PortRead read) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_port = std::move(read);
}

bool ReceiveRing::WaitForData(std::chrono::steady_clock::time_point deadline, unsigned beyond) const {
    std::unique_lock<std::mutex> guard(m_lock);
    // The predicate is rechecked under the lock, so spurious wake-ups return to waiting; beyond
    // lets a caller wait for more than the bytes it has already seen.
    return m_arrived.wait_until(guard, deadline, [this, beyond] { return m_count > beyond; });
}

} // namespace fenro
