#pragma once

#include "pace/PaceClock.h"
#include "pace/PaceTask.h"
#include "pace/PaceTick.h"
#include "programmer/OperationEngine.h"

#include "ui/Outcome.h"

#include <chrono>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <optional>

namespace fenro {

class ReceiveRing;
class StopSignal;

// Calls the engine's Tick() until the running device operation has ended. The engine counts its answer
// windows in ticks, so a tick that finds no answer must stand for 10 ms in either pace.
//
// Every byte from the port is either an answer or a sign that the line is out of step (the rule is
// written at OperationEngine::CheckEachStep). At the window's pace the engine follows it step by step. At
// the prompt pace a stray byte that the board sends shortly after an answer can land after the next
// request and be taken as its answer; the real answer then comes one request late and the whole stream
// stays shifted until the line goes quiet. So the steps taken at the prompt pace count only once a quiet
// moment (a tick and the slowest answer's time with no byte after an answer) shows that no answer is
// still on its way. Any byte too many (emptied for a request after the first, two at a take, or one
// during the quiet moment) takes the steps back to the last quiet moment and does them again in small
// blocks at the prompt pace, a block that goes out of step again at the safe pace: one request at a
// time, each answer proven by a quiet moment of its own, a step whose answer comes with another byte sent
// again after the line has settled, and one that never comes alone ending the operation. A failure or a
// success is shown only once it is proven; a failure is first done again at the safe pace. When the line
// goes out of step again and again, the rest of the operation goes at the safe pace. A link that has
// hung up ends the operation at once: no step is done again on it.
//
// One stepper for every host: its steps run until they have to wait for the line, and say what for
// (Pending). A blocking host (Run, with a PaceClock that waits) waits and resumes it in a loop; the
// window's event loop waits with a timer and a notifier on the port and calls Resume when either fires.
class OperationDriver {
public:
    enum class Pace {
        // The next request goes out as soon as the previous answer has been taken; while an answer is
        // awaited the ring is watched and a tick is counted for every 10 ms without one.
        Prompt,
        // The window's pace: exactly one tick every 10 ms.
        Window,
    };

    static constexpr std::chrono::milliseconds kTickPeriod = PaceTick::kPeriod;
    // Prompt-pace work between two quiet moments.
    static constexpr std::chrono::milliseconds kQuietEvery{400};
    // A quiet moment lasts a tick more than the slowest answer of its steps, and at least this long: a
    // board that waits to send a stray answers the request that came meanwhile only after it, so the
    // last answer of a stream that a stray has shifted may come that late.
    static constexpr std::chrono::milliseconds kQuietAtLeast{120};
    // Steps per block when steps taken back are done again.
    static constexpr unsigned kRedoBlock = 32;
    // The safe pace: an answer counts once the line has been quiet this long after it (and longer than
    // the answer took); a step goes out again once the line has been quiet this long (at most
    // kSettleLimit).
    static constexpr std::chrono::milliseconds kSettle{30};
    static constexpr std::chrono::milliseconds kSettleLimit{200};
    // Times the line may go out of step in one operation before the rest is done at the safe pace.
    static constexpr unsigned kMaxOutOfStep = 4;

    // What the steps wait for: the deadline, or (forByte) more than `beyond` bytes in the ring first.
    // answer: the wait is for the answer to the request just sent, which normally comes long before the
    // deadline; a host may then wait in a way that ends a little after it (PaceClock::WaitForAnswer).
    struct Wait {
        PaceClock::TimePoint deadline;
        bool forByte = false;
        unsigned beyond = 0;
        bool answer = false;
    };

    // slowDown is called once when the operation goes on at the safe pace.
    OperationDriver(OperationEngine& engine, const ReceiveRing& ring, PaceClock& clock, Pace pace,
                    std::function<void()> slowDown = {});
    ~OperationDriver();
    OperationDriver(const OperationDriver&) = delete;
    OperationDriver& operator=(const OperationDriver&) = delete;

    // Ticks until the engine is idle and returns how the operation ended; the clock does the waiting.
    Outcome Run();

    // Stepping for an event loop: Start runs the steps up to their first wait; while not Finished,
    // Pending says what they wait for, and Resume goes on once it has come or its deadline has passed.
    void Start();
    const std::optional<Wait>& Pending() const { return m_pending; }
    void Resume();
    bool Finished() const;
    // The user stops the operation: steps not yet proven are taken back, and the engine shows where it
    // stopped. The driver is finished afterwards.
    void Stop();

    // Run also ends, within a tick, when this stop is requested; the operation is then left unfinished.
    void SetStop(const StopSignal* stop) { m_stop = stop; }
    bool Stopped() const;

    std::uint64_t Ticks() const { return m_tick.Count(); }
    unsigned OutOfStep() const { return m_outOfStep; }

private:
    struct Block {
        bool surplus = false;                // a byte too many: the steps may be out of step
        PaceClock::Duration longestAnswer{}; // the slowest answer, request to take
    };

    // The one place the steps wait: until the deadline, or (untilByte) until more than `beyond` bytes
    // are in the ring first. co_await gives true when they are.
    struct WaitAwaiter {
        OperationDriver& driver;
        Wait wait;
        bool await_ready() const;
        void await_suspend(std::coroutine_handle<> step);
        bool await_resume() const;
    };
    WaitAwaiter WaitUntil(PaceClock::TimePoint deadline, bool untilByte, unsigned beyond);
    // Until the answer to the request just sent is in the ring, or its tick has passed.
    WaitAwaiter WaitForAnswer();

    PaceTask<bool> Drive();
    PaceTask<bool> RunWindow();
    PaceTask<bool> RunPrompt();
    // Prompt-pace steps until the engine ends, maxSteps answers have been taken or maxTime has passed.
    // settled: the line has had a tick of quiet, so the first request may throw away what came before it.
    PaceTask<Block> RunFast(unsigned maxSteps, PaceClock::Duration maxTime, bool settled);
    // The safe pace until the step for lastAddress is done or the engine ends; true when the operation's
    // ending has been proven and shown.
    PaceTask<bool> RunSafe(long lastAddress);
    // Waits until no byte has come for kSettle (at most kSettleLimit).
    PaceTask<bool> Settle();
    void Tick();

    OperationEngine& m_engine;
    const ReceiveRing& m_ring;
    PaceClock& m_clock;
    Pace m_pace;
    std::function<void()> m_slowDown;
    PaceTick m_tick;
    const StopSignal* m_stop = nullptr;
    unsigned m_outOfStep = 0;
    PaceClock::TimePoint m_counted; // when the answer window last counted a tick (or the request went out)
    std::optional<OperationEngine::Checkpoint> m_checkpoint; // the prompt pace's last quiet moment
    std::optional<Wait> m_pending;
    std::coroutine_handle<> m_waiting; // the step that waits
    std::optional<PaceTask<bool>> m_task;
};

} // namespace fenro
