#include "pace/OperationDriver.h"

#include "platform/StopSignal.h"
#include "programmer/OperationContext.h"
#include "programmer/OperationEngine.h"
#include "serial/ReceiveRing.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

namespace fenro {

OperationDriver::OperationDriver(OperationEngine& engine, const ReceiveRing& ring, PaceClock& clock,
                                 Pace pace, std::function<void()> slowDown)
    : m_engine(engine), m_ring(ring), m_clock(clock), m_pace(pace), m_slowDown(std::move(slowDown)),
      m_tick(engine) {}

OperationDriver::~OperationDriver() {
    m_task.reset(); // the steps first: they refer to the members below
    m_engine.HoldEndings(false);
    m_engine.CheckEachStep(true);
}

Outcome OperationDriver::Run() {
    Start();
    while (!Finished()) {
        const Wait wait = *m_pending;
        if (wait.answer) {
            m_clock.WaitForAnswer(m_ring, wait.deadline);
        } else if (wait.forByte) {
            m_clock.WaitForByte(m_ring, wait.deadline, wait.beyond);
        } else if (const auto now = m_clock.Now(); wait.deadline > now) {
            m_clock.SleepFor(wait.deadline - now);
        }
        Resume();
    }
    return m_engine.LastOutcome();
}

void OperationDriver::Start() {
    m_task.emplace(Drive());
    m_task->Start();
}

void OperationDriver::Resume() {
    if (m_waiting) {
        std::exchange(m_waiting, {}).resume();
    }
}

bool OperationDriver::Finished() const {
    return !m_task || m_task->Done();
}

void OperationDriver::Stop() {
    if (Finished()) {
        return;
    }
    m_task.reset();
    m_pending.reset();
    m_waiting = {};
    if (m_engine.IsRunning() && m_checkpoint) {
        // Steps beyond the last quiet moment are not proven: a read keeps only what is.
        m_engine.Restore(*m_checkpoint);
    }
    m_engine.HoldEndings(false);
    m_engine.CheckEachStep(true);
    m_engine.Stop();
}

bool OperationDriver::Stopped() const {
    return m_stop != nullptr && m_stop->Requested();
}

void OperationDriver::Tick() {
    m_tick.Run();
}

bool OperationDriver::WaitAwaiter::await_ready() const {
    // A byte already there ends a wait for one; a host that receives from the port itself looks there
    // first, so only a wait that takes no byte ends without it.
    if (wait.forByte) {
        return driver.m_ring.Count() > wait.beyond;
    }
    return wait.deadline <= driver.m_clock.Now();
}

void OperationDriver::WaitAwaiter::await_suspend(std::coroutine_handle<> step) {
    driver.m_pending = wait;
    driver.m_waiting = step;
}

bool OperationDriver::WaitAwaiter::await_resume() const {
    driver.m_pending.reset();
    return wait.forByte && driver.m_ring.Count() > wait.beyond;
}

OperationDriver::WaitAwaiter OperationDriver::WaitUntil(PaceClock::TimePoint deadline, bool untilByte,
                                                        unsigned beyond) {
    return WaitAwaiter{*this, Wait{deadline, untilByte, beyond}};
}

OperationDriver::WaitAwaiter OperationDriver::WaitForAnswer() {
    return WaitAwaiter{*this, Wait{m_counted + kTickPeriod, true, 0, true}};
}

PaceTask<bool> OperationDriver::Drive() {
    if (m_pace == Pace::Window) {
        co_await RunWindow(); // one step a tick: the engine proves each step itself
    } else {
        m_engine.CheckEachStep(false); // proven here, at the quiet moments
        co_await RunPrompt();
    }
    m_engine.HoldEndings(false);
    m_engine.CheckEachStep(true);
    co_return true;
}

PaceTask<bool> OperationDriver::RunWindow() {
    auto next = m_clock.Now();
    while (m_engine.IsRunning() && !Stopped()) {
        // The window's timer runs the same tick, one every period.
        if (m_tick.Run().ended) {
            break; // nothing to wait for after the last tick
        }
        next += kTickPeriod;
        const auto now = m_clock.Now();
        if (next > now) {
            co_await WaitUntil(next, false, 0);
        } else {
            next = now; // fallen behind: go on at the pace instead of catching up in a burst
        }
    }
    co_return true;
}

PaceTask<bool> OperationDriver::RunPrompt() {
    m_engine.HoldEndings(true);
    m_checkpoint = m_engine.Save();
    OperationEngine::Checkpoint& checkpoint = *m_checkpoint;
    bool settled = true; // nothing of this operation was sent before the start
    long redoUntil = -1; // while the checkpoint is at or below this address: small blocks
    long confirmAt = -1; // a failure found here is done again at the safe pace
    while (!Stopped()) {
        const unsigned at = checkpoint.context.address;
        if (m_outOfStep > kMaxOutOfStep) {
            if (m_slowDown) {
                m_slowDown();
            }
            co_await RunSafe(
                -1); // checked to the end: one request at a time, a quiet moment after each answer
            co_return true;
        }
        if (confirmAt == static_cast<long>(at)) {
            confirmAt = -1;
            if (co_await RunSafe(static_cast<long>(at)) || !m_engine.IsRunning()) {
                co_return true; // ended at the safe pace: the ending is proven and shown
            }
            checkpoint = m_engine.Save();
            settled = true;
            continue;
        }

        const bool small = static_cast<long>(at) <= redoUntil;
        // Small blocks end where the steps taken back end (a failure found there is proven on its own).
        const auto blockSteps =
            static_cast<unsigned>(std::min<long>(kRedoBlock, redoUntil - static_cast<long>(at) + 1));
        Block block = small ? co_await RunFast(blockSteps, PaceClock::Duration::max(), settled)
                            : co_await RunFast(UINT_MAX, kQuietEvery, settled);
        if (!m_engine.IsRunning() && !m_engine.HeldEnding()) {
            co_return true; // ended from outside (a stop)
        }
        if (m_engine.HeldEnding() && m_engine.LinkGone()) {
            m_engine.ReleaseEnding(); // nothing can be proven again on a link that is gone
            co_return true;
        }
        if (!block.surplus) {
            // The quiet moment: an answer still on its way (the stream shifted) or a late stray shows now.
            const auto quiet =
                std::max<PaceClock::Duration>(kQuietAtLeast, kTickPeriod + block.longestAnswer);
            block.surplus = co_await WaitUntil(m_clock.Now() + quiet, true, 0);
        }
        const std::optional<Outcome> ending = m_engine.HeldEnding();
        if (!block.surplus && (!ending || *ending == Outcome::Success)) {
            if (ending) {
                m_engine.ReleaseEnding();
                co_return true;
            }
            checkpoint = m_engine.Save();
            settled = false;
            continue;
        }

        // Out of step, or a failure not yet proven: back to the last quiet moment.
        const unsigned reached = m_engine.Context().address;
        m_engine.Restore(checkpoint);
        // The strays of the steps taken back come now; the next request throws them away.
        co_await WaitUntil(m_clock.Now() + kTickPeriod, false, 0);
        settled = true;
        if (small) {
            if (co_await RunSafe(static_cast<long>(reached)) || !m_engine.IsRunning()) {
                co_return true;
            }
            checkpoint = m_engine.Save();
            continue;
        }
        if (block.surplus) {
            ++m_outOfStep;
        }
        if (ending && *ending != Outcome::Success) {
            // The steps before the failure in small blocks, then the failing one at the safe pace.
            redoUntil = static_cast<long>(reached) - 1;
            confirmAt = reached;
        } else {
            redoUntil = reached;
        }
    }
    co_return true;
}

PaceTask<OperationDriver::Block> OperationDriver::RunFast(unsigned maxSteps, PaceClock::Duration maxTime,
                                                          bool settled) {
    Block block;
    const auto start = m_clock.Now();
    unsigned steps = 0;
    bool first = true;
    PaceClock::TimePoint sent;
    // After the first request each one goes out just after the port was read for the answer before it: a
    // byte that comes in between is found like any other too many, in the answer's take or the quiet moment.
    struct DrainAgain {
        OperationEngine& engine;
        ~DrainAgain() { engine.DrainPortAtSend(true); }
    } drainAgain{m_engine};
    while (m_engine.IsRunning() && !Stopped()) {
        if (m_engine.Context().sendNext) {
            if (steps >= maxSteps || m_clock.Now() - start >= maxTime) {
                break;
            }
            Tick();
            // A byte waiting for no request: an answer came late, so an earlier one was taken wrongly.
            if (m_engine.DiscardedAtLastSend() != 0 && !(first && settled)) {
                block.surplus = true;
                break;
            }
            first = false;
            m_engine.DrainPortAtSend(false);
            sent = m_counted = m_clock.Now();
            continue;
        }
        if (m_ring.Count() == 0) {
            co_await WaitForAnswer();
        }
        const unsigned waiting = m_ring.Count();
        if (waiting > 1) {
            block.surplus = true; // two bytes for one request
            break;
        }
        Tick();
        if (waiting == 1) {
            ++steps;
            m_counted = m_clock.Now();
            block.longestAnswer = std::max(block.longestAnswer, m_counted - sent);
        } else {
            m_counted += kTickPeriod;
        }
    }
    co_return block;
}

PaceTask<bool> OperationDriver::RunSafe(long lastAddress) {
    co_await Settle(); // what the steps taken back still have on the line comes in now
    OperationEngine::Checkpoint step = m_engine.Save();
    unsigned attempts = 0; // times this step went out of step
    PaceClock::TimePoint sent;
    while (m_engine.IsRunning() && !Stopped()) {
        const OperationContext& context = m_engine.Context();
        if (context.sendNext) {
            if (lastAddress >= 0 && static_cast<long>(context.address) > lastAddress) {
                co_return false;
            }
            if (context.address != step.context.address) {
                step = m_engine.Save();
                attempts = 0;
            }
            // The step before was proven by the quiet moment after its answer, so whatever this request
            // empties came after that and belongs to no request.
            Tick();
            sent = m_counted = m_clock.Now();
            continue;
        }
        if (m_ring.Count() == 0) {
            co_await WaitForAnswer();
        }
        const unsigned waiting = m_ring.Count();
        bool outOfStep = waiting > 1; // two bytes for one request: either may be the answer
        if (!outOfStep) {
            // Without an answer this tick counts one 10 ms step of the answer window.
            Tick();
            if (waiting == 0) {
                m_counted += kTickPeriod;
                continue;
            }
            m_counted = m_clock.Now();
            // The answer counts once the line stays quiet after it for longer than it took to come: a byte
            // now may be the real answer behind a stray.
            const auto quiet = std::max<PaceClock::Duration>(kSettle, kTickPeriod + (m_counted - sent));
            outOfStep = co_await WaitUntil(m_counted + quiet, true, 0);
        }
        if (!outOfStep) {
            if (m_engine.HeldEnding()) {
                m_engine.ReleaseEnding();
                co_return true;
            }
            continue;
        }
        m_engine.Restore(step);
        if (m_engine.LinkGone()) {
            continue; // its request fails and the step times out at once
        }
        if (++attempts >= OperationEngine::kMaxAttempts) {
            m_engine.EndOutOfStep();
            m_engine.ReleaseEnding();
            co_return true;
        }
        co_await Settle();
    }
    if (m_engine.HeldEnding() && !Stopped()) {
        m_engine.ReleaseEnding(); // a time-out: no answer to prove
        co_return true;
    }
    co_return false;
}

PaceTask<bool> OperationDriver::Settle() {
    // The next request goes out once the line has been quiet for kSettle: strays of steps taken back come
    // in and are thrown away with it, also when the board or this machine runs a little late.
    const auto start = m_clock.Now();
    const auto limit = start + kSettleLimit;
    auto quietFrom = start;
    for (unsigned seen = m_ring.Count(); quietFrom < limit && !Stopped();) {
        if (!co_await WaitUntil(std::min(quietFrom + kSettle, limit), true, seen)) {
            break;
        }
        seen = m_ring.Count();
        quietFrom = m_clock.Now();
    }
    co_return true;
}

} // namespace fenro
