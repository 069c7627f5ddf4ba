#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace fenro {

// Hand-over of received bytes from the serial reader thread to the UI thread: 2048 bytes, one lock over
// all four operations. Put keeps the oldest bytes and drops the newest ones that do not fit.
//
// Reset and Discard throw away everything that has arrived from the port up to that moment, not only what
// is in the ring: with a port attached they also read it dry, under the ring's lock. The reader takes the
// same lock across its read and its put (PutFrom), so no byte can be between the port and the ring while
// the ring is emptied; a late stray of one request can never be taken as the answer to the next.
class ReceiveRing {
public:
    static constexpr unsigned kCapacity = 2048;

    // Reads at most max bytes that wait at the port into buffer without blocking; returns how many (0 when
    // none wait), or -1 when the port is gone.
    using PortRead = std::function<long(std::uint8_t* buffer, unsigned max)>;

    // Reader thread: stores min(n, free) bytes, returns how many.
    unsigned Put(const std::uint8_t* data, unsigned n);
    // Reader thread: one read of the port and the put of what it got, both under the ring's lock. Returns
    // read's result.
    long PutFrom(std::uint8_t* buffer, unsigned max, const PortRead& read);
    // UI thread: 1 and the oldest byte in out, or 0 (out untouched) when empty.
    int Get(std::uint8_t& out);
    void Reset();
    unsigned Count() const;
    // UI thread: empties the ring like Reset and returns how many bytes it threw away, those read from the
    // port included. readPort false leaves the port alone: for a thread that has read it dry just now.
    unsigned Discard(bool readPort = true);
    // The port that Reset and Discard read dry; empty: none. Set while no reader runs.
    void AttachPort(PortRead read);
    // UI thread: blocks until more than `beyond` bytes are waiting or the deadline has passed; true when
    // they are.
    bool WaitForData(std::chrono::steady_clock::time_point deadline, unsigned beyond = 0) const;

private:
    // Copies into the storage; the lock is held.
    unsigned Store(const std::uint8_t* data, unsigned n);

    mutable std::mutex m_lock;
    mutable std::condition_variable m_arrived; // signalled by Put
    std::array<std::uint8_t, kCapacity> m_storage{};
    unsigned m_writePos = 0;
    unsigned m_readPos = 0;
    unsigned m_count = 0;
    PortRead m_port;
};

} // namespace fenro
