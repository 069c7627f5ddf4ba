#include "serial/ReceiveRing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fenro {
namespace {

// One step of a script run against the ring: Put n bytes (expecting `expect` stored), Get n bytes (expecting
// `expect` of them to be there), or Reset. The bytes put are a running counter, so order and loss show.
struct Step {
    enum Op { Put, Get, Reset } op;
    unsigned n;
    unsigned expect;
};

struct RingCase {
    std::string name;
    std::vector<Step> steps;
    unsigned finalCount;
};

class ReceiveRingScript : public testing::TestWithParam<RingCase> {};

TEST_P(ReceiveRingScript, KeepsOldestBytesInOrder) {
    ReceiveRing ring;
    std::deque<std::uint8_t> model;
    std::uint8_t next = 0;
    for (const Step& step : GetParam().steps) {
        switch (step.op) {
        case Step::Put: {
            std::vector<std::uint8_t> data(step.n);
            for (auto& byte : data) {
                byte = next++;
            }
            ASSERT_EQ(ring.Put(data.data(), step.n), step.expect);
            model.insert(model.end(), data.begin(), data.begin() + step.expect);
            // What did not fit was dropped: the counter goes on from there.
            break;
        }
        case Step::Get:
            for (unsigned i = 0; i < step.n; ++i) {
                std::uint8_t out = 0xEE;
                const int got = ring.Get(out);
                if (i < step.expect) {
                    ASSERT_EQ(got, 1) << "byte " << i;
                    ASSERT_EQ(out, model.front()) << "byte " << i;
                    model.pop_front();
                } else {
                    ASSERT_EQ(got, 0) << "byte " << i;
                    ASSERT_EQ(out, 0xEE) << "an empty ring must leave the output alone";
                }
            }
            break;
        case Step::Reset:
            ring.Reset();
            model.clear();
            break;
        }
        ASSERT_EQ(ring.Count(), model.size());
    }
    EXPECT_EQ(ring.Count(), GetParam().finalCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiveRingScript,
    testing::Values(
        RingCase{"GetOnEmpty", {{Step::Get, 1, 0}}, 0},
        RingCase{"FillExactlyThenOneMoreIsDropped",
                 {{Step::Put, 256, 256}, {Step::Put, 1792, 1792}, {Step::Put, 1, 0}, {Step::Get, 2049, 2048}},
                 0},
        RingCase{"PutIntoNearlyFullStoresFirstPart",
                 {{Step::Put, 1900, 1900}, {Step::Put, 200, 148}, {Step::Get, 2048, 2048}},
                 0},
        RingCase{"PutAcrossTheEnd",
                 {{Step::Put, 2040, 2040},
                  {Step::Get, 2040, 2040},
                  {Step::Put, 16, 16},
                  {Step::Put, 2032, 2032}, // the write position was 8: room for exactly 2032
                  {Step::Put, 1, 0},
                  {Step::Get, 2049, 2048}},
                 0},
        RingCase{"ResetEmptiesWhateverWasHeld",
                 {{Step::Put, 2000, 2000},
                  {Step::Get, 10, 10},
                  {Step::Reset, 0, 0},
                  {Step::Get, 1, 0},
                  {Step::Put, 3, 3},
                  {Step::Get, 4, 3}},
                 0},
        RingCase{"ResetOnEmptyAndPartialGets",
                 {{Step::Reset, 0, 0},
                  {Step::Put, 5, 5},
                  {Step::Get, 2, 2},
                  {Step::Put, 2045, 2045},
                  {Step::Get, 1, 1}},
                 2047}),
    [](const testing::TestParamInfo<RingCase>& testCase) { return testCase.param.name; });

// The reader thread puts while the UI thread takes: every stored byte comes out once, in order. The producer
// puts a counting pattern and goes on from the first byte that was dropped, so the consumer must see an
// unbroken count.
TEST(ReceiveRingStress, ProducerAndConsumerKeepOrder) {
    constexpr unsigned kTotal = 300000;
    ReceiveRing ring;
    std::atomic<bool> producerDone{false};
    std::atomic<unsigned> drops{0};

    std::thread producer([&] {
        unsigned sent = 0;
        unsigned chunk = 1;
        std::uint8_t data[256];
        while (sent < kTotal) {
            const unsigned n = std::min(chunk, kTotal - sent);
            for (unsigned i = 0; i < n; ++i) {
                data[i] = static_cast<std::uint8_t>((sent + i) * 7u);
            }
            const unsigned stored = ring.Put(data, n);
            if (stored < n) {
                drops.fetch_add(1, std::memory_order_relaxed);
                std::this_thread::yield();
            }
            sent += stored;
            chunk = chunk % 256 + 1;
        }
        producerDone.store(true);
    });

    unsigned received = 0;
    bool inOrder = true;
    while (received < kTotal) {
        const unsigned count = ring.Count();
        ASSERT_LE(count, ReceiveRing::kCapacity);
        if (count == 0) {
            if (producerDone.load()) {
                break;
            }
            std::this_thread::yield();
            continue;
        }
        // A count found non-zero cannot drop to zero before our own Get.
        for (unsigned i = 0; i < count; ++i) {
            std::uint8_t out = 0;
            ASSERT_EQ(ring.Get(out), 1);
            if (out != static_cast<std::uint8_t>(received * 7u)) {
                inOrder = false;
            }
            ++received;
        }
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(received, kTotal);
    EXPECT_EQ(ring.Count(), 0u);
}

// The UI thread blocks on the ring instead of polling it: a Put from the reader thread wakes it at once,
// and with nothing put it wakes at its deadline. Discard empties like Reset and tells what it threw away.
TEST(ReceiveRingWait, WakesOnPutOrAtTheDeadline) {
    using Clock = std::chrono::steady_clock;
    using namespace std::chrono_literals;
    ReceiveRing ring;

    auto start = Clock::now();
    EXPECT_FALSE(ring.WaitForData(start + 20ms));
    EXPECT_GE(Clock::now() - start, 20ms);

    const std::uint8_t bytes[] = {1, 2};
    std::thread reader([&] {
        std::this_thread::sleep_for(30ms);
        ring.Put(bytes, 1);
        std::this_thread::sleep_for(30ms);
        ring.Put(bytes + 1, 1);
    });
    start = Clock::now();
    EXPECT_TRUE(ring.WaitForData(start + 10s));
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_TRUE(ring.WaitForData(start + 10s, 1)); // a byte beyond the one already waiting
    EXPECT_EQ(ring.Count(), 2u);
    reader.join();

    EXPECT_TRUE(ring.WaitForData(Clock::now() - 1s)); // a deadline passed, but a byte is there
    EXPECT_FALSE(ring.WaitForData(Clock::now() + 1ms, 2));
    EXPECT_EQ(ring.Discard(), 2u);
    EXPECT_EQ(ring.Count(), 0u);
    EXPECT_EQ(ring.Discard(), 0u);
}

// Emptying the ring for a request also reads the port dry, and the reader's read and put are one step
// under the ring's lock: a byte that had arrived before the Discard never shows up after it, however late
// the reader runs. A pipe stands for the port; the reader dawdles between its read and its put.
TEST(ReceiveRingPort, DiscardLeavesNoByteBetweenThePortAndTheRing) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    const ReceiveRing::PortRead readPort = [fd = fds[0]](std::uint8_t* buffer, unsigned max) -> long {
        const ssize_t got = ::read(fd, buffer, max);
        return got > 0 ? static_cast<long>(got) : 0;
    };
    ReceiveRing ring;
    ring.AttachPort(readPort);
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        std::uint8_t buffer[256];
        while (!stop.load()) {
            ring.PutFrom(buffer, sizeof buffer, [&](std::uint8_t* into, unsigned max) {
                const long got = readPort(into, max);
                if (got > 0) {
                    std::this_thread::sleep_for(std::chrono::microseconds(200)); // scheduled late
                }
                return got;
            });
            std::this_thread::yield();
        }
    });

    constexpr std::uint8_t kStray = 0xEE;
    int wrong = 0;
    for (int round = 0; round < 300; ++round) {
        ASSERT_EQ(::write(fds[1], &kStray, 1), 1);
        if (round % 3 != 0) {
            std::this_thread::yield(); // now and then give the reader a chance to be half-way
        }
        const unsigned dropped = ring.Discard();
        EXPECT_EQ(dropped, 1u) << "the stray is counted wherever it was";
        const auto answer = static_cast<std::uint8_t>(round % 200);
        ASSERT_EQ(::write(fds[1], &answer, 1), 1);
        ASSERT_TRUE(ring.WaitForData(std::chrono::steady_clock::now() + std::chrono::seconds(30)));
        std::uint8_t got = 0;
        ASSERT_EQ(ring.Get(got), 1);
        wrong += got != answer ? 1 : 0;
    }
    stop.store(true);
    reader.join();
    ring.AttachPort({});
    ::close(fds[0]);
    ::close(fds[1]);
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace fenro
