#include "pace/OperationDriver.h"

#include "FakeBoard.h"
#include "FakeWindow.h"
#include "VirtualClock.h"
#include "buffer/ImageBuffer.h"
#include "programmer/BoardConnection.h"
#include "programmer/OperationContext.h"
#include "programmer/OperationEngine.h"
#include "serial/PortList.h"
#include "serial/ReceiveRing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace fenro {
namespace {

using namespace std::chrono_literals;
using Duration = PaceClock::Duration;
using test::FakeBoard;

// The board's store for a K556RT4 (256 bytes), each byte telling its address.
FakeBoard::Bytes Device(std::size_t size = 256) {
    FakeBoard::Bytes device(size);
    for (std::size_t a = 0; a < size; ++a) {
        device[a] = static_cast<std::uint8_t>(a ^ 0xA5);
    }
    return device;
}

struct Rig {
    test::FakeWindow ui;
    ReceiveRing ring;
    test::VirtualClock clock;
    FakeBoard board{ring, &clock};
    PortList ports{"/nonexistent-sysfs", "/dev/null"}; // any existing device will do
    ImageBuffer buffer;
    OperationContext context;
    BoardConnection connection{ui, board, ring, ports};
    OperationEngine engine{ui, board, ring, buffer, context, connection};

    Rig() {
        ports.Scan();
        board.device = Device();
    }

    int slowDowns = 0;
    unsigned outOfStep = 0;

    Outcome Run(OperationDriver::Pace pace, std::uint64_t* ticks = nullptr) {
        EXPECT_TRUE(engine.IsRunning());
        OperationDriver driver(engine, ring, clock, pace, [this] { ++slowDowns; });
        const Outcome outcome = driver.Run();
        if (ticks != nullptr) {
            *ticks = driver.Ticks();
        }
        outOfStep = driver.OutOfStep();
        return outcome;
    }
    Outcome Read(OperationDriver::Pace pace, std::uint64_t* ticks = nullptr) {
        engine.StartRead();
        return Run(pace, ticks);
    }
    Outcome Compare(OperationDriver::Pace pace) {
        engine.StartCompare();
        return Run(pace);
    }
    bool BufferHoldsDevice() const {
        for (unsigned a = 0; a < board.device.size(); ++a) {
            if (buffer[static_cast<std::uint16_t>(a)] != board.device[a]) {
                return false;
            }
        }
        return true;
    }
    // When each read went out, and for which address.
    std::vector<PaceClock::TimePoint> RequestTimes() const {
        std::vector<PaceClock::TimePoint> times;
        for (const FakeBoard::Taken& r : board.requests) {
            times.push_back(r.at);
        }
        return times;
    }
    std::vector<unsigned> RequestAddresses() const {
        std::vector<unsigned> addresses;
        for (const FakeBoard::Taken& r : board.requests) {
            addresses.push_back(r.address);
        }
        return addresses;
    }
    // A stray byte, the complement of the answer, this long after the answers for which strayAfter tells.
    void StraysAfter(std::function<std::optional<Duration>(unsigned address)> strayAfter) {
        board.straysFor = [strayAfter = std::move(strayAfter)](const FakeBoard::Served& served) {
            std::vector<FakeBoard::Stray> strays;
            if (const auto delay = strayAfter(served.address)) {
                strays.push_back({*delay, static_cast<std::uint8_t>(~served.answer)});
            }
            return strays;
        };
    }
};

class PromptPace : public testing::TestWithParam<Duration> {};

TEST_P(PromptPace, SendsEachRequestRightAfterTheAnswerWasTaken) {
    Rig rig;
    const Duration latency = GetParam();
    rig.board.latencyOf = [latency](std::uint16_t) { return latency; };
    std::uint64_t ticks = 0;
    EXPECT_EQ(rig.Read(OperationDriver::Pace::Prompt, &ticks), Outcome::Success);
    EXPECT_TRUE(rig.BufferHoldsDevice());
    const auto times = rig.RequestTimes();
    ASSERT_EQ(times.size(), 256u); // a clean line: nothing is done twice
    EXPECT_EQ(rig.board.requestsBeforeAnswer, 0);
    // Each next request follows its answer within one look at the ring, but for the quiet moments that
    // prove the line in step (a tick more than the slowest answer, at least kQuietAtLeast) every
    // kQuietEvery.
    constexpr Duration look = 100us;
    int quietMoments = 0;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const Duration gap = times[i] - times[i - 1];
        EXPECT_GE(gap, latency);
        if (gap > latency + look) {
            ++quietMoments;
            const Duration quiet =
                std::max<Duration>(OperationDriver::kQuietAtLeast, latency + OperationDriver::kTickPeriod);
            EXPECT_LE(gap, latency + quiet + 2 * look) << "request " << i;
        }
    }
    EXPECT_LE(quietMoments, 1 + rig.clock.Elapsed() / OperationDriver::kQuietEvery);
    // The result is shown only after a last quiet moment.
    EXPECT_GE(rig.clock.Elapsed() - (times.back() - PaceClock::TimePoint{}),
              latency + OperationDriver::kTickPeriod);
    // A late answer still costs one tick per 10 ms it was awaited, plus the tick that takes it.
    const auto counted = latency / OperationDriver::kTickPeriod;
    EXPECT_EQ(ticks, static_cast<std::uint64_t>(256 * (2 + counted)));
}

INSTANTIATE_TEST_SUITE_P(Latency, PromptPace, testing::Values(Duration{}, Duration{300us}, Duration{25ms}));

struct StrayCase {
    const char* name;
    Duration delay;             // after the answer
    std::optional<unsigned> at; // only after the answer at this address; otherwise after every answer
    bool slowsDown;             // the line goes out of step too often: the rest at the safe pace
    bool everyTime = false;     // after every answer at the address, else only after its first one
};

void PrintTo(const StrayCase& c, std::ostream* os) {
    *os << c.name;
}

class Strays : public testing::TestWithParam<StrayCase> {
protected:
    // A board that answers in 200 us, as over a pseudo-terminal, with the case's stray bytes.
    static void SetUpBoard(Rig& rig, const StrayCase& c) {
        rig.board.latencyOf = [](std::uint16_t) { return Duration{200us}; };
        rig.StraysAfter([c, seen = std::set<unsigned>()](unsigned address) mutable {
            const bool first = seen.insert(address).second;
            return (!c.at || *c.at == address) && (first || c.everyTime) ? std::optional<Duration>(c.delay)
                                                                         : std::nullopt;
        });
    }
};

// A stray byte taken for the next answer shifts every answer after it: the read must still be exact.
TEST_P(Strays, ReadStoresEveryByteAtItsAddress) {
    const StrayCase& c = GetParam();
    Rig rig;
    SetUpBoard(rig, c);
    if (c.everyTime) {
        // Its answer never comes alone: either byte may be the stray, so the read ends there, keeping only
        // what was proven.
        EXPECT_EQ(rig.Read(OperationDriver::Pace::Prompt), Outcome::Timeout);
        ASSERT_EQ(rig.ui.messages.size(), 1u);
        EXPECT_EQ(rig.ui.messages[0].text, "Stray bytes from the board at address 0080: its answers can't be "
                                           "told from them. Operation terminated!");
        for (unsigned a = 0; a < 256; ++a) {
            EXPECT_EQ(rig.buffer[static_cast<std::uint16_t>(a)], a < *c.at ? rig.board.device[a] : 0x00) << a;
        }
        return;
    }
    EXPECT_EQ(rig.Read(OperationDriver::Pace::Prompt), Outcome::Success);
    EXPECT_TRUE(rig.BufferHoldsDevice());
    EXPECT_TRUE(rig.ui.messages.empty());
    EXPECT_GE(rig.outOfStep, 1u);
    EXPECT_EQ(rig.slowDowns, c.slowsDown ? 1 : 0);
    EXPECT_EQ(rig.outOfStep > OperationDriver::kMaxOutOfStep, c.slowsDown);
    if (!c.slowsDown) {
        // The steps since the last quiet moment are done once more in small blocks, the block with the
        // stray once more at the safe pace.
        EXPECT_LE(rig.RequestTimes().size(), 2 * 256u + 2 * OperationDriver::kRedoBlock);
    }
}

// A compare that the strays make fail at the prompt pace shows no failure; a real difference is shown
// once, with the device's own byte.
TEST_P(Strays, CompareShowsOnlyTheProvenResult) {
    const StrayCase& c = GetParam();
    if (c.everyTime) {
        return; // the read shows how it ends
    }
    for (const bool differs : {false, true}) {
        Rig rig;
        SetUpBoard(rig, c);
        // The K556RT4 is compared in its low four bits.
        for (unsigned a = 0; a < 256; ++a) {
            rig.buffer[static_cast<std::uint16_t>(a)] = rig.board.device[a] & 0x0F;
        }
        rig.buffer[0xC3] ^= 0x04;
        if (!differs) {
            rig.board.device[0xC3] ^= 0x04;
        }
        EXPECT_EQ(rig.Compare(OperationDriver::Pace::Prompt), differs ? Outcome::Mismatch : Outcome::Success);
        ASSERT_EQ(rig.ui.messages.size(), 1u) << differs;
        EXPECT_EQ(rig.ui.messages[0].text, differs
                                               ? "Compare failed at address 00C3: Buffer = 02 ROM = 06"
                                               : "Compare process complete! \n ROM content match Buffer.");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Strays,
                         testing::Values(StrayCase{"EveryAnswerAfter1ms", 1ms, std::nullopt, true},
                                         StrayCase{"EveryAnswerAfter3ms", 3ms, std::nullopt, true},
                                         StrayCase{"EveryAnswerAfter8ms", 8ms, std::nullopt, true},
                                         StrayCase{"OnceAt0x80After3ms", 3ms, 0x80u, false},
                                         StrayCase{"OnceAtTheLastAfter3ms", 3ms, 0xFFu, false},
                                         StrayCase{"AlwaysAt0x80After3ms", 3ms, 0x80u, false, true}),
                         [](const testing::TestParamInfo<StrayCase>& param) { return param.param.name; });

TEST(WindowPace, IsExactlyOneTickEvery10ms) {
    Rig rig;
    rig.board.latencyOf = [](std::uint16_t) { return 3ms; };
    std::uint64_t ticks = 0;
    EXPECT_EQ(rig.Read(OperationDriver::Pace::Window, &ticks), Outcome::Success);
    EXPECT_TRUE(rig.BufferHoldsDevice());
    // A send tick and an answer tick per byte, and one more that proves the last answer came alone.
    EXPECT_EQ(ticks, 513u);
    EXPECT_EQ(rig.clock.Elapsed(), 512 * 10ms); // and no wait after the last tick
    const auto times = rig.RequestTimes();
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_EQ(times[i] - times[i - 1], 20ms);
    }
}

// The window's timer runs the same tick as the window pace: it tells the window which tick ended the
// operation and whether that was a burn (the buffer's edits count as saved after one), also when the
// ending waits a tick for its proof; an idle tick says "Idle".
TEST(PaceTick, TellsTheTickThatEndsABurn) {
    Rig rig;
    // Every byte acknowledged.
    std::fill(rig.board.device.begin(), rig.board.device.end(), std::uint8_t{0x5A});
    rig.ui.messageAnswers.push_back(IDYES);
    rig.engine.StartBurn();
    ASSERT_TRUE(rig.engine.IsRunning());
    PaceTick tick(rig.engine);
    PaceTick::Done done;
    while (tick.Count() < 2000) {
        done = tick.Run();
        if (done.ended) {
            break;
        }
        ASSERT_TRUE(done.wasRunning && done.wasBurning) << "tick " << tick.Count();
    }
    EXPECT_TRUE(done.ended && done.wasBurning);
    EXPECT_FALSE(rig.engine.IsRunning());
    EXPECT_EQ(rig.engine.LastOutcome(), Outcome::Success);
    EXPECT_EQ(tick.Count(), 2 * 256u + 1);

    const PaceTick::Done idle = tick.Run();
    EXPECT_FALSE(idle.wasRunning || idle.wasBurning || idle.ended);
    EXPECT_EQ(rig.ui.statusTexts.back(), "Idle");
}

} // namespace
} // namespace fenro

namespace fenro {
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
    rig.board.latencyOf = [first = c.firstAnswer](std::uint16_t address) {
        return address == 0 ? first : Duration{};
    };
    EXPECT_EQ(rig.Read(pace), c.outcome);
    if (c.outcome == Outcome::Timeout) {
        ASSERT_EQ(rig.ui.messages.size(), 1u);
        EXPECT_EQ(rig.ui.LastMessage()->text, "Operation terminated!!!");
        // The prompt pace shows a time-out only after the request timed out again at the safe pace.
        const std::size_t sends = pace == OperationDriver::Pace::Prompt ? 2 : 1;
        EXPECT_EQ(rig.RequestTimes().size(), sends);
        const auto lastSent = rig.RequestTimes().back() - PaceClock::TimePoint{};
        EXPECT_GE(rig.clock.Elapsed() - lastSent, 5000ms);
        EXPECT_LE(rig.clock.Elapsed() - lastSent, 5010ms);
    } else {
        EXPECT_TRUE(rig.BufferHoldsDevice());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AnswerWindow,
                         testing::Combine(testing::Values(OperationDriver::Pace::Prompt,
                                                          OperationDriver::Pace::Window),
                                          testing::Values(WindowCase{4995ms, Outcome::Success},
                                                          WindowCase{5005ms, Outcome::Timeout})));

TEST(PromptPace, SilentBoardTimesOutOnceProvenAtTheSafePace) {
    Rig rig;
    rig.board.silentAt = {17};
    EXPECT_EQ(rig.Read(OperationDriver::Pace::Prompt), Outcome::Timeout);
    // Address 17 timed out at the prompt pace, the steps before it were proven in a quiet moment, and
    // 17 timed out again at the safe pace; nothing after it was sent.
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.LastMessage()->text, "Operation terminated!!!");
    const auto addresses = rig.RequestAddresses();
    EXPECT_EQ(std::count(addresses.begin(), addresses.end(), 17u), 2);
    EXPECT_EQ(*std::max_element(addresses.begin(), addresses.end()), 17u);
    EXPECT_EQ(rig.clock.Elapsed() - (rig.RequestTimes().back() - PaceClock::TimePoint{}), 5000ms);
    EXPECT_EQ(rig.engine.LastOutcome(), Outcome::Timeout);
}

// A board that keeps going out of step gets the rest of the operation at the checked safe step, which
// proves each answer by a quiet moment after it: a stray later than a tick makes that step go out again.
TEST(PromptPace, FallbackIsTheCheckedSafeStep) {
    Rig rig;
    rig.ui.romTypeIndex = 2; // i2716: long enough to go out of step more than the limit
    rig.board.device.resize(2048);
    for (unsigned a = 0; a < rig.board.device.size(); ++a) {
        rig.board.device[a] = static_cast<std::uint8_t>(a * 7 + (a >> 8));
    }
    rig.board.latencyOf = [](std::uint16_t) { return Duration{200us}; };
    rig.StraysAfter([seen = std::set<unsigned>()](unsigned address) mutable {
        return seen.insert(address).second ? std::optional<Duration>(12ms) : std::nullopt;
    });
    EXPECT_EQ(rig.Read(OperationDriver::Pace::Prompt), Outcome::Success);
    EXPECT_EQ(rig.slowDowns, 1);
    EXPECT_TRUE(rig.BufferHoldsDevice());
    EXPECT_TRUE(rig.ui.messages.empty());
}

// An unplugged adapter ends the operation at the next look at the line, at either pace: nothing is sent
// again on a link that is gone, and no window is waited out.
TEST(BothPaces, HangUpEndsTheOperationAtOnce) {
    for (const auto pace : {OperationDriver::Pace::Prompt, OperationDriver::Pace::Window}) {
        SCOPED_TRACE(pace == OperationDriver::Pace::Prompt ? "prompt" : "window");
        Rig rig;
        rig.board.latencyOf = [](std::uint16_t) { return Duration{200us}; };
        rig.board.hangUpAt = 0x90;
        EXPECT_EQ(rig.Read(pace), Outcome::Timeout);
        ASSERT_EQ(rig.ui.messages.size(), 1u);
        EXPECT_EQ(rig.ui.LastMessage()->text, "Operation terminated!!!");
        EXPECT_EQ(rig.ui.LastMessage()->caption, "Timeout");
        const auto addresses = rig.RequestAddresses();
        EXPECT_EQ(std::count(addresses.begin(), addresses.end(), 0x90u), 1);
        EXPECT_EQ(addresses.back(), 0x90u);
        EXPECT_LE(rig.clock.Elapsed() - (rig.RequestTimes().back() - PaceClock::TimePoint{}),
                  OperationDriver::kTickPeriod);
    }
}

} // namespace
} // namespace fenro
