#pragma once

#include <array>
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

private:
    mutable std::mutex m_lock;
    std::array<std::uint8_t, kCapacity> m_storage{};
    unsigned m_writePos = 0;
    unsigned m_readPos = 0;
    unsigned m_count = 0;
};

} // namespace fenro
