// Stray bytes at random moments, on the driver's virtual clock: thousands of reads, compares, blank checks
// and burns at both paces against a board with a sequential firmware (a request that comes while the
// board waits to send a stray is served after the stray). Whatever the strays do, an operation ends with
// the result a clean line gives or with an error, never with another result.
#include "FakeBoard.h"
#include "FakeWindow.h"
#include "VirtualClock.h"
#include "buffer/ImageBuffer.h"
#include "pace/OperationDriver.h"
#include "programmer/BoardConnection.h"
#include "programmer/OperationContext.h"
#include "programmer/OperationEngine.h"
#include "programmer/RomTypeTable.h"
#include "serial/PortList.h"
#include "serial/ReceiveRing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fenro {
namespace {

using namespace std::chrono_literals;
using Duration = PaceClock::Duration;
using test::FakeBoard;

// How a board sends its strays in one run.
enum class StrayKind {
    None,
    Single,        // one stray after one answer
    Repeated,      // bursts of several bytes after a few answers
    Every,         // after every answer
    Sometimes,     // after an answer now and then
    DuringRequest, // as a request comes in, just before its answer
};

struct StrayPlan {
    StrayKind kind = StrayKind::None;
    Duration latency{};       // request to answer
    Duration delayMax{100ms}; // a stray comes 0..delayMax after an answer
    unsigned percent = 0;     // Sometimes, DuringRequest: the chance per answer
    unsigned single = 0;      // Single: after the answer of this request (counted from 0)
    bool randomValue = false; // else the complement of the answer the next request would get
};

enum class Job { Read, Compare, BlankCheck, Burn };

// A board with a sequential firmware that answers each request after plan.latency and sends strays as
// planned: a stray that is waiting holds back the requests that come meanwhile.
struct Rig {
    explicit Rig(std::uint32_t seed) : random(seed) {
        ports.Scan();
        clock.jumpToNextByte = true;
        board.sequential = true;
        board.latencyOf = [this](std::uint16_t) { return plan.latency; };
        board.straysFor = [this](const FakeBoard::Served& served) { return PlannedStrays(served); };
    }
    std::mt19937 random;
    StrayPlan plan;
    test::FakeWindow ui;
    ReceiveRing ring;
    test::VirtualClock clock;
    FakeBoard board{ring, &clock};
    PortList ports{"/nonexistent-sysfs", "/dev/null"};
    ImageBuffer buffer;
    OperationContext context;
    BoardConnection connection{ui, board, ring, ports};
    OperationEngine engine{ui, board, ring, buffer, context, connection};

private:
    bool Chance(unsigned percent) { return std::uniform_int_distribution<unsigned>(0, 99)(random) < percent; }
    std::uint8_t StrayValue(std::uint8_t answer) {
        return plan.randomValue ? static_cast<std::uint8_t>(random()) : static_cast<std::uint8_t>(~answer);
    }
    std::vector<FakeBoard::Stray> PlannedStrays(const FakeBoard::Served& served) {
        std::vector<FakeBoard::Stray> strays;
        if (plan.kind == StrayKind::DuringRequest && Chance(plan.percent)) {
            strays.push_back({Duration{}, StrayValue(served.answer), true});
        }
        const bool after =
            plan.kind == StrayKind::Every ||
            (plan.kind == StrayKind::Single && served.index == plan.single) ||
            ((plan.kind == StrayKind::Sometimes || plan.kind == StrayKind::Repeated) && Chance(plan.percent));
        if (after) {
            const auto delay =
                Duration(std::uniform_int_distribution<Duration::rep>(0, plan.delayMax.count())(random));
            const int burst =
                plan.kind == StrayKind::Repeated ? std::uniform_int_distribution<int>(1, 4)(random) : 1;
            for (int i = 0; i < burst; ++i) {
                // The next request is most likely for the next address: its answer's complement.
                strays.push_back({delay + i * 100us, StrayValue(served.nextAnswer)});
            }
        }
        return strays;
    }
};

struct Expected {
    Outcome outcome = Outcome::Success;
    std::string message;             // empty: none (a read)
    std::vector<std::uint8_t> bytes; // what the buffer (read, blank check) or the device (burn) holds
};

struct Tally {
    unsigned operations = 0, strays = 0, clean = 0, errors = 0, wrong = 0;
};

std::string Hex(const char* format, unsigned a, unsigned b = 0, unsigned c = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// One operation with a random device, job, plan and pace; false when it ended with another result.
bool RunOne(std::uint32_t seed, OperationDriver::Pace pace, Job job, Tally& tally, std::string& why) {
    Rig rig(seed);
    std::mt19937& random = rig.random;
    const int row = std::uniform_int_distribution<int>(0, 1)(random); // K556RT4 or K556RT5: 256, 512 bytes
    const RomType& type = RomTypeTable::Row(row);
    const auto size = static_cast<unsigned>(type.size);
    rig.ui.romTypeIndex = row;
    rig.board.device.resize(size);
    for (auto& b : rig.board.device) {
        b = static_cast<std::uint8_t>(random());
    }

    StrayPlan& plan = rig.plan;
    plan.kind = static_cast<StrayKind>(std::uniform_int_distribution<int>(0, 5)(random));
    plan.latency =
        Duration(std::uniform_int_distribution<Duration::rep>(20'000, 3'000'000)(random)); // 20 us..3 ms
    plan.delayMax = std::uniform_int_distribution<int>(0, 3)(random) == 0 ? 10ms : 100ms;
    plan.percent = std::uniform_int_distribution<unsigned>(1, 20)(random);
    plan.single = std::uniform_int_distribution<unsigned>(0, size - 1)(random);
    plan.randomValue = std::uniform_int_distribution<int>(0, 3)(random) == 0;

    Expected expected;
    const bool fault = std::uniform_int_distribution<int>(0, 2)(random) == 0; // a real difference or refusal
    const unsigned at = std::uniform_int_distribution<unsigned>(0, size - 1)(random);
    const auto judged = [&](std::uint8_t b) {
        return RomTypeTable::IsFourBitWide(type) ? static_cast<std::uint8_t>(b & 0x0F) : b;
    };
    switch (job) {
    case Job::Read:
        rig.engine.StartRead();
        expected.bytes = rig.board.device;
        break;
    case Job::Compare:
        for (unsigned a = 0; a < size; ++a) {
            rig.buffer[static_cast<std::uint16_t>(a)] = judged(rig.board.device[a]);
        }
        if (fault) {
            rig.buffer[static_cast<std::uint16_t>(at)] ^= 0x01;
            expected.outcome = Outcome::Mismatch;
            expected.message = Hex("Compare failed at address %04X: Buffer = %02X ROM = %02X", at,
                                   rig.buffer[static_cast<std::uint16_t>(at)], judged(rig.board.device[at]));
        } else {
            expected.message = "Compare process complete! \n ROM content match Buffer.";
        }
        rig.engine.StartCompare();
        break;
    case Job::BlankCheck:
        std::fill(rig.board.device.begin(), rig.board.device.end(), type.blankValue);
        if (fault) {
            rig.board.device[at] = static_cast<std::uint8_t>(type.blankValue ^ 0x04);
            expected.outcome = Outcome::Mismatch;
            expected.message = Hex("Blank check failed at address 0x%04X: Blank = 0x%02X ROM = 0x%02X", at,
                                   type.blankValue, judged(rig.board.device[at]));
        } else {
            expected.message = "Blank check process complete! \n ROM is empty.";
        }
        rig.engine.StartBlankCheck();
        expected.bytes.assign(size, type.blankValue);
        break;
    case Job::Burn:
        for (unsigned a = 0; a < size; ++a) {
            rig.buffer[static_cast<std::uint16_t>(a)] = static_cast<std::uint8_t>(random());
        }
        if (fault) {
            rig.board.refuseBurnAt = at;
            expected.outcome = Outcome::Mismatch;
            expected.message = Hex("Burn failed at address = %04X", at);
        } else {
            expected.message = "Burn process complete!";
            expected.bytes.assign(rig.buffer.Bytes().begin(), rig.buffer.Bytes().begin() + size);
        }
        rig.ui.messageAnswers.push_back(IDYES);
        rig.engine.StartBurn();
        break;
    }
    if (!rig.engine.IsRunning()) {
        why = "did not start: " + (rig.ui.messages.empty() ? std::string() : rig.ui.messages.back().text);
        return false;
    }

    rig.ui.messages.clear(); // the burn's question
    OperationDriver driver(rig.engine, rig.ring, rig.clock, pace);
    const Outcome outcome = driver.Run();
    ++tally.operations;
    tally.strays += rig.board.strays;

    const std::string message = rig.ui.messages.empty() ? "" : rig.ui.messages.back().text;
    if (outcome == Outcome::Timeout && rig.ui.messages.size() == 1) {
        if (std::getenv("FENRO_STRAY_VERBOSE") != nullptr) {
            std::cout << "seed " << seed << " job " << static_cast<int>(job) << " plan "
                      << static_cast<int>(plan.kind) << ": " << message << '\n';
        }
        ++tally.errors; // told, and nothing is claimed
        return true;
    }
    bool same = outcome == expected.outcome && message == expected.message &&
                rig.ui.messages.size() == (expected.message.empty() ? 0u : 1u);
    if (same && !expected.bytes.empty()) {
        const auto held = job == Job::Burn ? std::span<const std::uint8_t>(rig.board.device)
                                           : rig.buffer.Bytes().first(size);
        same = std::equal(held.begin(), held.end(), expected.bytes.begin());
        for (unsigned a = 0; !same && a < size; ++a) {
            if (held[a] != expected.bytes[a]) {
                why += Hex("at %04X: %02X, not %02X; ", a, held[a], expected.bytes[a]);
            }
        }
    }
    if (!same) {
        ++tally.wrong;
        why += "outcome " + std::to_string(static_cast<int>(outcome)) + " '" + message + "', expected '" +
               expected.message + "', plan " + std::to_string(static_cast<int>(plan.kind)) + ", " +
               std::to_string(rig.board.strays) + " strays";
        return false;
    }
    ++tally.clean;
    return true;
}

unsigned Cases() {
    // make stress sets more
    const char* text = std::getenv("FENRO_STRAY_CASES");
    return text != nullptr ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 400u;
}

class StrayProperty : public testing::TestWithParam<OperationDriver::Pace> {};

TEST_P(StrayProperty, EndsCleanOrWithAnErrorNeverWithAnotherResult) {
    const OperationDriver::Pace pace = GetParam();
    Tally tally;
    const unsigned cases = Cases();
    // FENRO_STRAY_SEED=N runs only that case, to look at it again.
    const char* only = std::getenv("FENRO_STRAY_SEED");
    const std::uint32_t first =
        only != nullptr ? static_cast<std::uint32_t>(std::strtoul(only, nullptr, 10)) : 1;
    const std::uint32_t last = only != nullptr ? first : cases;
    for (std::uint32_t seed = first; seed <= last; ++seed) {
        for (const Job job : {Job::Read, Job::Compare, Job::BlankCheck, Job::Burn}) {
            std::string why;
            EXPECT_TRUE(RunOne(seed, pace, job, tally, why))
                << "seed " << seed << " job " << static_cast<int>(job) << ": " << why;
        }
    }
    std::cout << (pace == OperationDriver::Pace::Prompt ? "prompt" : "window")
              << " pace: " << tally.operations << " operations, " << tally.strays << " strays, "
              << tally.clean << " clean, " << tally.errors << " ended with an error, " << tally.wrong
              << " other results\n";
    EXPECT_EQ(tally.wrong, 0u);
    // Strays are the exception, not the rule: most operations must still get through.
    EXPECT_GT(tally.clean, tally.operations * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Paces, StrayProperty,
                         testing::Values(OperationDriver::Pace::Prompt, OperationDriver::Pace::Window),
                         [](const testing::TestParamInfo<OperationDriver::Pace>& param) {
                             return param.param == OperationDriver::Pace::Prompt ? "Prompt" : "Window";
                         });

} // namespace
} // namespace fenro
