#include "OperationDriver.h"

#include "FakeWindow.h"
#include "buffer/ImageBuffer.h"
#include "programmer/BoardConnection.h"
#include "programmer/OperationContext.h"
#include "programmer/OperationEngine.h"
#include "serial/ByteLink.h"
#include "serial/PortList.h"
#include "serial/ReceiveRing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <vector>

namespace fenro::cli {
namespace {

using namespace std::chrono_literals;
using Duration = PaceClock::Duration;

// Time that moves only when the driver sleeps; the board's late answers arrive as it moves.
class VirtualClock : public PaceClock {
public:
    std::function<void(TimePoint)> onAdvance;
    TimePoint Now() override { return m_now; }
    void SleepFor(Duration duration) override {
        m_now += duration;
        if (onAdvance) {
            onAdvance(m_now);
        }
    }
    Duration Elapsed() const { return m_now - TimePoint{}; }

private:
    TimePoint m_now{};
};

// A board on a fake link: answers the hello at once and a read request after latencyOf(address), from
// its device bytes. Counts the requests that went out before the previous answer had arrived.
class LateBoardLink : public ByteLink {
public:
    LateBoardLink(ReceiveRing& ring, VirtualClock& clock) : m_ring(ring), m_clock(clock) {
        m_clock.onAdvance = [this](PaceClock::TimePoint now) { DeliverDue(now); };
        for (unsigned a = 0; a < device.size(); ++a) {
            device[a] = static_cast<std::uint8_t>(a ^ 0xA5);
        }
    }

    std::function<Duration(unsigned address)> latencyOf = [](unsigned) { return Duration{}; };
    std::function<bool(unsigned address)> silentAt = [](unsigned) { return false; };
    std::vector<std::uint8_t> device = std::vector<std::uint8_t>(256);
    std::vector<PaceClock::TimePoint> requestTimes;
    int requestsBeforeAnswer = 0;

    int Open(const std::string&) override { return 0; }
    void Close() override { m_ring.Reset(); }
    int Write(const std::uint8_t* data, int count) override {
        if (count == 1 && data[0] == 0x60) {
            const std::uint8_t ack = 0x5A;
            m_ring.Put(&ack, 1);
            return 0;
        }
        if (!m_pending.empty()) {
            ++requestsBeforeAnswer; // the previous answer has not arrived yet
        }
        requestTimes.push_back(m_clock.Now());
        const unsigned address = data[1] | (data[2] << 8);
        if (!silentAt(address)) {
            m_pending.push_back({m_clock.Now() + latencyOf(address), device[address % device.size()]});
            DeliverDue(m_clock.Now());
        }
        return 0;
    }

private:
    struct Pending {
        PaceClock::TimePoint due;
        std::uint8_t byte;
    };
    void DeliverDue(PaceClock::TimePoint now) {
        while (!m_pending.empty() && m_pending.front().due <= now) {
            m_ring.Put(&m_pending.front().byte, 1);
            m_pending.pop_front();
        }
    }

    ReceiveRing& m_ring;
    VirtualClock& m_clock;
    std::deque<Pending> m_pending;
};

struct Rig {
    test::FakeWindow ui;
    ReceiveRing ring;
    VirtualClock clock;
    LateBoardLink link{ring, clock};
    PortList ports{"/nonexistent-sysfs", "/dev/null"}; // any existing device will do
    ImageBuffer buffer;
    OperationContext context;
    BoardConnection connection{ui, link, ring, ports};
    OperationEngine engine{ui, link, ring, buffer, context, connection};

    Rig() { ports.Scan(); }

    Outcome Read(OperationDriver::Pace pace, std::uint64_t* ticks = nullptr) {
        engine.StartRead();
        EXPECT_TRUE(engine.IsRunning());
        OperationDriver driver(engine, ring, clock, pace);
        const Outcome outcome = driver.Run();
        if (ticks != nullptr) {
            *ticks = driver.Ticks();
        }
        return outcome;
    }
    bool BufferHoldsDevice() const {
        for (unsigned a = 0; a < link.device.size(); ++a) {
            if (buffer[static_cast<std::uint16_t>(a)] != link.device[a]) {
                return false;
            }
        }
        return true;
    }
};

class PromptPace : public testing::TestWithParam<Duration> {};

TEST_P(PromptPace, SendsEachRequestRightAfterTheAnswerWasTaken) {
    Rig rig;
    const Duration latency = GetParam();
    rig.link.latencyOf = [latency](unsigned) { return latency; };
    std::uint64_t ticks = 0;
    EXPECT_EQ(rig.Read(OperationDriver::Pace::Prompt, &ticks), Outcome::Success);
    EXPECT_TRUE(rig.BufferHoldsDevice());
    ASSERT_EQ(rig.link.requestTimes.size(), 256u);
    EXPECT_EQ(rig.link.requestsBeforeAnswer, 0);
    // Each next request follows its answer within one look at the ring.
    for (std::size_t i = 1; i < rig.link.requestTimes.size(); ++i) {
        const Duration gap = rig.link.requestTimes[i] - rig.link.requestTimes[i - 1];
        EXPECT_GE(gap, latency);
        EXPECT_LE(gap, latency + OperationDriver::kPollInterval) << "request " << i;
    }
    // A late answer still costs one tick per 10 ms it was awaited, plus the tick that takes it.
    const auto counted = latency / OperationDriver::kTickPeriod;
    EXPECT_EQ(ticks, static_cast<std::uint64_t>(256 * (2 + counted)));
}

INSTANTIATE_TEST_SUITE_P(Latency, PromptPace, testing::Values(Duration{}, Duration{300us}, Duration{25ms}));

TEST(WindowPace, IsExactlyOneTickEvery10ms) {
    Rig rig;
    rig.link.latencyOf = [](unsigned) { return 3ms; };
    std::uint64_t ticks = 0;
    EXPECT_EQ(rig.Read(OperationDriver::Pace::Window, &ticks), Outcome::Success);
    EXPECT_TRUE(rig.BufferHoldsDevice());
    EXPECT_EQ(ticks, 512u); // a send tick and an answer tick per byte
    EXPECT_EQ(rig.clock.Elapsed(), 512 * 10ms);
    for (std::size_t i = 1; i < rig.link.requestTimes.size(); ++i) {
        EXPECT_EQ(rig.link.requestTimes[i] - rig.link.requestTimes[i - 1], 20ms);
    }
}

} // namespace
} // namespace fenro::cli

namespace fenro::cli {
// Names for the pace in test output.
inline void PrintTo(OperationDriver::Pace pace, std::ostream* os) {
    *os << (pace == OperationDriver::Pace::Prompt ? "Prompt" : "Window");
}
namespace {

struct WindowCase {
    Duration firstAnswer; // when the answer to address 0 arrives after its request
    Outcome outcome;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << std::chrono::duration_cast<std::chrono::milliseconds>(c.firstAnswer).count() << " ms";
}

class AnswerWindow : public testing::TestWithParam<std::tuple<OperationDriver::Pace, WindowCase>> {};

// The answer window is 500 ticks of 10 ms in both paces: an answer before the 500th tick is taken, one
// after it comes too late.
TEST_P(AnswerWindow, IsCountedInTicksOf10ms) {
    const auto [pace, c] = GetParam();
    Rig rig;
    rig.link.latencyOf = [first = c.firstAnswer](unsigned address) {
        return address == 0 ? first : Duration{};
    };
    EXPECT_EQ(rig.Read(pace), c.outcome);
    if (c.outcome == Outcome::Timeout) {
        ASSERT_NE(rig.ui.LastMessage(), nullptr);
        EXPECT_EQ(rig.ui.LastMessage()->text, "Operation terminated!!!");
        EXPECT_EQ(rig.link.requestTimes.size(), 1u);
        EXPECT_GE(rig.clock.Elapsed(), 5000ms);
        EXPECT_LE(rig.clock.Elapsed(), 5010ms);
    } else {
        EXPECT_TRUE(rig.BufferHoldsDevice());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AnswerWindow,
                         testing::Combine(testing::Values(OperationDriver::Pace::Prompt,
                                                          OperationDriver::Pace::Window),
                                          testing::Values(WindowCase{4995ms, Outcome::Success},
                                                          WindowCase{5005ms, Outcome::Timeout})));

TEST(PromptPace, SilentBoardTimesOutAfter500TicksOf10ms) {
    Rig rig;
    rig.link.silentAt = [](unsigned address) { return address == 17; };
    std::uint64_t ticks = 0;
    EXPECT_EQ(rig.Read(OperationDriver::Pace::Prompt, &ticks), Outcome::Timeout);
    EXPECT_EQ(rig.link.requestTimes.size(), 18u);
    EXPECT_EQ(ticks, 17u * 2 + 1 + 500);
    EXPECT_EQ(rig.clock.Elapsed() - (rig.link.requestTimes.back() - PaceClock::TimePoint{}), 5000ms);
    EXPECT_EQ(rig.engine.LastOutcome(), Outcome::Timeout);
}

} // namespace
} // namespace fenro::cli
