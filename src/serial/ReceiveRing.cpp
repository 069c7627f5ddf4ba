#include "serial/ReceiveRing.h"

#include <algorithm>
#include <cstring>

namespace fenro {

unsigned ReceiveRing::Put(const std::uint8_t* data, unsigned n) {
    std::unique_lock<std::mutex> guard(m_lock);
    // The oldest bytes win: what does not fit is the newest of this run and is dropped.
    const unsigned stored = std::min(n, kCapacity - m_count);
    if (stored == 0) {
        return 0;
    }
    const unsigned firstRun = std::min(stored, kCapacity - m_writePos);
    std::memcpy(m_storage.data() + m_writePos, data, firstRun);
    if (stored > firstRun) {
        std::memcpy(m_storage.data(), data + firstRun, stored - firstRun);
    }
    m_writePos = (m_writePos + stored) % kCapacity;
    m_count += stored;
    guard.unlock();
    m_arrived.notify_all();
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

unsigned ReceiveRing::Discard() {
    std::lock_guard<std::mutex> guard(m_lock);
    const unsigned dropped = m_count;
    m_readPos = 0;
    m_writePos = 0;
    m_count = 0;
    return dropped;
}

bool ReceiveRing::WaitForData(std::chrono::steady_clock::time_point deadline, unsigned beyond) const {
    std::unique_lock<std::mutex> guard(m_lock);
    return m_arrived.wait_until(guard, deadline, [this, beyond] { return m_count > beyond; });
}

} // namespace fenro
