#pragma once

#include "programmer/OperationContext.h"
#include "ui/Outcome.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace fenro {

class WindowInterface;
class ByteLink;
class ReceiveRing;
class ImageBuffer;
class BoardConnection;

// The timer-driven device operations (read, burn, compare, blank check). A start command sets up the
// OperationContext and returns; every Tick() then sends the next request or looks for its answer. The
// window's 10 ms timer calls Tick(); tests and the command-line tool call it directly.
class OperationEngine {
public:
    OperationEngine(WindowInterface& ui, ByteLink& link, ReceiveRing& ring, ImageBuffer& buffer,
                    OperationContext& context, BoardConnection& connection);

    void Tick();

    // Device menu commands. A start replaces a running operation without a message.
    void StartRead();
    void StartCompare();
    void StartBlankCheck();
    void StartBurn(); // asks for confirmation first
    // Ends the running operation where it is, at the user's request: nothing more is sent, and the buffer
    // and the view stay as a time-out leaves them; one box names the address, then the bar goes back to
    // 0. Returns that address; nothing when no operation runs.
    std::optional<std::uint16_t> Stop();
    // The read-back after a burn: a compare that judges what the chip keeps. A K556RT4 keeps four bits, so
    // both its bytes and the buffer's are judged in their low four bits, with one note first when the
    // buffer holds higher bits. Other types are compared as by StartCompare.
    void StartVerify();

    // Steps of a command made of several operations (auto program, verified read, list differences). The
    // row is the given one (the selector's when none), nothing is asked, and a success ends without a
    // message or a shown buffer; a failure shows its message as always. ended runs once the ending has
    // been shown, or with Outcome::Cancelled when another start replaces the operation; it may start the
    // next step.
    using Ended = std::function<void(Outcome)>;
    // Reads the device into image (blank-filled first) and leaves the buffer and the hex view alone.
    void StartReadInto(std::span<std::uint8_t> image, std::optional<int> row, Ended ended);
    // announce: a success shows the burn's own box, as the Device menu's burn does.
    void StartBurnStep(std::optional<int> row, Ended ended, bool announce = false);
    // The read-back after a burn (StartVerify) as a step whose boxes are shown as StartVerify shows them.
    void StartVerifyStep(std::optional<int> row, Ended ended);
    // The row the last start took.
    int Row() const { return m_row; }

    const OperationContext& Context() const { return m_context; }
    bool IsRunning() const { return m_context.state != OpIdle; }
    // How the last started command ended; Outcome::None while it still runs.
    Outcome LastOutcome() const { return m_lastOutcome; }

    // For a driver that runs ahead of the window's pace (the command-line tool) and must be able to take
    // back steps whose answers may have been stray bytes. The window never uses these.
    struct Checkpoint {
        OperationContext context;
    };
    // A step that is about to send (sendNext) can be saved; Restore goes back to it, throws away a held
    // ending and puts a read's bytes from the checkpoint on back to the blank value, as before the steps.
    Checkpoint Save() const { return {m_context}; }
    void Restore(const Checkpoint& checkpoint);
    // While held, an ending sets the state to OpIdle but shows nothing until ReleaseEnding.
    void HoldEndings(bool hold) { m_holdEndings = hold; }
    std::optional<Outcome> HeldEnding() const;
    void ReleaseEnding();
    // Bytes that had arrived (in the ring or at the port) when the last request was about to go out.
    unsigned DiscardedAtLastSend() const { return m_discarded; }
    // Off: a request empties only the ring, not the port; for a driver that has just read the port dry
    // for the answer before it. On again for every start.
    void DrainPortAtSend(bool drain) { m_drainPort = drain; }
    // The link has hung up: an ending now is final, and no step is worth doing again.
    bool LinkGone() const;

    // Every byte from the port during an operation is either the answer to one request or a sign that
    // the line is out of step: a byte found when the ring or the port is emptied before a request, a
    // second byte where one answer was awaited, or a byte in the quiet moment that proves the steps
    // taken. Such a sign makes the steps since the count was last proven be done again (none, when it was
    // proven just before). Only bytes that came before the operation's first request, or while steps are
    // being done again, belong to no step.
    //
    // On its own, at one step a tick, the engine follows that rule itself: a byte emptied before a
    // request sends the step before again one tick later; two bytes for one request send that request
    // again; an ending waits one tick for its proof. After an answer slower than a tick the line must stay
    // quiet as many ticks as the slowest answer took. A driver that runs several steps between proofs
    // switches this off and follows the rule with its checkpoints.
    void CheckEachStep(bool check) { m_checkEachStep = check; }
    // A step that goes out of step this many times in a row ends the operation (EndOutOfStep): the
    // board's answers cannot be told from the bytes around them.
    static constexpr unsigned kMaxAttempts = 16;
    // Ends the running operation at the step about to be sent: its answer could not be told apart from
    // stray bytes. An Outcome::Timeout, as the line cannot be trusted.
    void EndOutOfStep();
    // Told how each started operation ends, with the text of its closing box (empty for a read, which
    // shows the buffer), just before that is shown: an ending taken back by Restore is never told.
    void SetEndingObserver(std::function<void(Outcome, const std::string&)> observer) {
        m_endingObserver = std::move(observer);
    }

private:
    // What tells the four operations apart: their request, texts, answer judgement and completion.
    struct Kind;
    static const Kind& KindOf(OperationState state);
    // How a start is made: the row (the selector's when none), and for a step of a longer command where
    // its read goes, whether its success shows a box, and what runs at its ending.
    struct Launch {
        std::optional<int> row{};
        bool step = false;
        bool announce = false;
        bool verify = false; // a compare that judges what the chip keeps
        std::span<std::uint8_t> image{};
        Ended ended{};
    };
    // The one start of every operation: the start procedure, then the kind's own start steps.
    void Start(OperationState state, Launch launch);
    // Start procedure shared by the four operations: connection step, ROM type check, context set-up,
    // progress range, state. False when the command ends there.
    bool Begin(const Kind& kind, std::optional<int> fixedRow);
    void Step();
    // The operation's judgement of one answer byte: true accepts it, false has ended the operation.
    bool Answer(std::uint8_t answer);
    bool AnswerRead(std::uint8_t answer, std::uint16_t address);
    bool AnswerCompare(std::uint8_t answer, std::uint16_t address);
    bool AnswerBlankCheck(std::uint8_t answer, std::uint16_t address);
    bool AnswerBurn(std::uint8_t answer, std::uint16_t address);
    void Advance();
    // After the start procedure of a verify: a K556RT4's note when the buffer holds bits it cannot keep.
    void NoteDroppedBits();
    void Complete();
    void TimeOut();
    // state OpIdle first, then the message (if any), then the bar back to 0.
    void End(Outcome outcome, const std::string& text, const char* caption, unsigned type);

    WindowInterface& m_ui;
    ByteLink& m_link;
    ReceiveRing& m_ring;
    ImageBuffer& m_buffer;
    OperationContext& m_context;
    BoardConnection& m_connection;
    Outcome m_lastOutcome = Outcome::None;
    // The row the running operation started with. The erase records its own row in the context while an
    // operation may run; the operation keeps judging by the device it talks to.
    int m_row = 0;
    bool m_verify = false; // the running compare is a verify

    struct Ending {
        Outcome outcome = Outcome::None;
        std::string text; // empty: a read's completion, which shows the buffer instead of a message
        const char* caption = "";
        unsigned type = 0;
    };
    // Holds the ending while endings are held, else shows it.
    void Finish(const Ending& ending);
    // The message (or a read's buffer), then the bar back to 0.
    void Show(const Ending& ending);
    bool m_holdEndings = false;
    std::optional<Ending> m_held;
    unsigned m_discarded = 0;
    bool m_drainPort = true;
    std::function<void(Outcome, const std::string&)> m_endingObserver;
    // A step's read goes here instead of the buffer; a step's success shows nothing.
    std::span<std::uint8_t> m_image;
    bool m_step = false;
    bool m_announceStep = false; // the step's success shows its box all the same
    Ended m_ended;
    // The highest progress shown since the start: steps done again after a Restore do not move it back.
    int m_progressShown = 0;

    // The answer-judged ending: shown at once, or (checking each step) after its proof tick.
    void Conclude(const Ending& ending);
    // Back to the checkpoint's step, a read's bytes from there on blank again.
    void RestoreStep(const Checkpoint& checkpoint);
    // The step whose request went out last, again one tick later; false when it ended the operation.
    void Again();
    bool m_checkEachStep = true;
    Checkpoint m_lastSent{};       // the step whose request went out last, as it was before sending
    bool m_mayDiscard = true;      // the next request may empty what came: before the first, or after Again
    std::optional<Ending> m_proof; // an ending that waits one quiet tick
    unsigned m_attempts = 0;       // times in a row the step at m_lastSent went out of step
    unsigned m_waitedTicks = 0;    // answer-phase ticks without a byte since the request went out
    unsigned m_longestAnswerTicks = 1; // the slowest answer of this operation, in ticks from its request
    unsigned m_quietTicks = 0;         // ticks the line must still stay quiet before the next step
};

} // namespace fenro
