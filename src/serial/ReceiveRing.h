#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace fenro {

// Hand-over of received bytes from the serial reader thread to the UI thread: 2048 bytes, one lock over
// all four operations. Put keeps the oldest bytes and drops the newest ones that do not fit.
class ReceiveRing {
public:
    static constexpr unsigned kCapacity = 2048;

    // Reader thread: stores min(n, free) bytes, returns how many.
    unsigned Put(const std::uint8_t* data, unsigned n);
    // UI thread: 1 and the oldest byte in out, or 0 (out untouched) when empty.
    int Get(std::uint8_t& out);
    void Reset();
    unsigned Count() const;
    // UI thread: empties the ring like Reset and returns how many bytes it threw away.
    unsigned Discard();
    // UI thread: blocks until more than `beyond` bytes are waiting or the deadline has passed; true when
    // they are.
    bool WaitForData(std::chrono::steady_clock::time_point deadline, unsigned beyond = 0) const;

private:
    mutable std::mutex m_lock;
    mutable std::condition_variable m_arrived; // signalled by Put
    std::array<std::uint8_t, kCapacity> m_storage{};
    unsigned m_writePos = 0;
    unsigned m_readPos = 0;
    unsigned m_count = 0;
};

} // namespace fenro
