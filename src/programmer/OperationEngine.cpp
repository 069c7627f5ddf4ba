#include "programmer/OperationEngine.h"

#include "buffer/ImageBuffer.h"
#include "programmer/BoardConnection.h"
#include "programmer/BoardProtocol.h"
#include "programmer/RomTypeTable.h"
#include "serial/ByteLink.h"
#include "serial/ReceiveRing.h"
#include "ui/WindowInterface.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace fenro {

namespace {

constexpr unsigned kInformation = MB_OK | MB_ICONINFORMATION;
constexpr unsigned kStop = MB_OK | MB_ICONHAND;
constexpr unsigned kWarning = MB_OK | MB_ICONEXCLAMATION;

// Fixed-format texts of at most a few dozen characters.
template <typename... Args> std::string Format(const char* format, Args... args) {
    char text[128];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

} // namespace

struct OperationEngine::Kind {
    OperationState state;
    bool burns;           // BURN_BYTE with the buffer's byte; the others READ_BYTE
    bool blankFirst;      // the hex view emptied and the buffer filled with the blank value at the start
    const char* started;  // the status text at the start
    const char* statusAt; // the status text every 16 addresses
    bool (OperationEngine::*answer)(std::uint8_t answer, std::uint16_t address);
    const char* doneText; // empty: a read's completion shows the buffer instead of a box
    const char* doneCaption;
};

const OperationEngine::Kind& OperationEngine::KindOf(OperationState state) {
    static constexpr Kind kKinds[] = {
        {OpRead, false, true, "ROM read...", "ROM read at: 0x%04X", &OperationEngine::AnswerRead, "", ""},
        {OpCompare, false, false, "Compare...", "ROM compare at: 0x%04X", &OperationEngine::AnswerCompare,
         "Compare process complete! \n ROM content match Buffer.", "Compapre ROM vs Buffer"},
        {OpBlankCheck, false, true, "Blank check...", "ROM blank check at: 0x%04X",
         &OperationEngine::AnswerBlankCheck, "Blank check process complete! \n ROM is empty.",
         "Blank check ROM"},
        {OpBurn, true, false, "ROM write, DO NOT POWER OFF!", "ROM burn at: 0x%04X",
         &OperationEngine::AnswerBurn, "Burn process complete!", "BURN"},
    };
    for (const Kind& kind : kKinds) {
        if (kind.state == state) {
            return kind;
        }
    }
    return kKinds[0]; // not reached: only a running operation has a kind
}

OperationEngine::OperationEngine(WindowInterface& ui, ByteLink& link, ReceiveRing& ring, ImageBuffer& buffer,
                                 OperationContext& context, BoardConnection& connection)
    : m_ui(ui), m_link(link), m_ring(ring), m_buffer(buffer), m_context(context), m_connection(connection) {}

void OperationEngine::Tick() {
    if (m_context.state == OpIdle) {
        m_ui.SetStatusText("Idle");
        return;
    }
    Step();
}

void OperationEngine::StartRead() {
    Start(OpRead, {});
}

void OperationEngine::StartCompare() {
    Start(OpCompare, {});
}

void OperationEngine::StartBlankCheck() {
    Start(OpBlankCheck, {});
}

void OperationEngine::StartVerify() {
    Start(OpCompare, {.verify = true});
}

void OperationEngine::StartBurn() {
    m_lastOutcome = Outcome::None;
    if (m_ui.MessageBox("Do you want burn ROM device with current buffer content?", "Sure?",
                        MB_YESNO | MB_ICONQUESTION) != IDYES) {
        m_lastOutcome = Outcome::Cancelled;
        return;
    }
    Start(OpBurn, {});
}

void OperationEngine::StartReadInto(std::span<std::uint8_t> image, std::optional<int> row, Ended ended) {
    Start(OpRead, {.row = row, .step = true, .image = image, .ended = std::move(ended)});
}

void OperationEngine::StartBurnStep(std::optional<int> row, Ended ended, bool announce) {
    Start(OpBurn, {.row = row, .step = true, .announce = announce, .ended = std::move(ended)});
}

void OperationEngine::StartVerifyStep(std::optional<int> row, Ended ended) {
    Start(OpCompare, {.row = row, .step = true, .announce = true, .verify = true, .ended = std::move(ended)});
}

void OperationEngine::Start(OperationState state, Launch launch) {
    const Kind& kind = KindOf(state);
    if (!Begin(kind, launch.row)) {
        return;
    }
    const RomType& row = RomTypeTable::Row(m_row);
    m_image = launch.image.empty() ? launch.image : launch.image.first(static_cast<std::size_t>(row.size));
    m_step = launch.step;
    m_announceStep = launch.announce;
    m_verify = launch.verify;
    m_ended = std::move(launch.ended);
    // A step's read goes into its own image: the hex view and the buffer stay as they are.
    const bool blankBuffer = kind.blankFirst && m_image.empty();
    if (blankBuffer) {
        m_ui.ClearBufferView();
    }
    m_ui.SetStatusText(kind.started);
    if (blankBuffer) {
        m_buffer.Fill(row.blankValue);
    }
    std::fill(m_image.begin(), m_image.end(), row.blankValue);
    if (m_verify) {
        NoteDroppedBits();
    }
}

void OperationEngine::NoteDroppedBits() {
    const RomType& row = RomTypeTable::Row(m_row);
    if (!RomTypeTable::IsFourBitWide(row)) {
        return;
    }
    const auto dropped = static_cast<std::uint8_t>(~RomTypeTable::DataMask(row));
    unsigned higher = 0;
    for (std::uint16_t a = 0; a < row.size; ++a) {
        higher += (m_buffer[a] & dropped) != 0 ? 1 : 0;
    }
    if (higher != 0) {
        m_ui.MessageBox(Format("the image has bits above the low four at %u addresses; a K556RT4 keeps only "
                               "the low four",
                               higher),
                        "Compare ROM vs Buffer", kInformation);
    }
}

std::optional<std::uint16_t> OperationEngine::Stop() {
    if (!IsRunning()) {
        return std::nullopt;
    }
    // The address whose answer is awaited or whose request is next: everything below it is done.
    const std::uint16_t address = m_context.address;
    // The user's own ending is never held for proof: it is shown now.
    m_context.state = OpIdle;
    m_held.reset();
    m_proof.reset();
    Show({Outcome::Cancelled, Format("Stopped at address = 0x%04X.", unsigned{address}), "Stop",
          kInformation});
    return address;
}

bool OperationEngine::Begin(const Kind& kind, std::optional<int> fixedRow) {
    m_lastOutcome = Outcome::None;
    if (!m_connection.EnsureBoardConnected()) {
        m_lastOutcome = Outcome::NoBoard;
        return false;
    }
    const int index = fixedRow ? *fixedRow : m_ui.RomTypeIndex();
    if (!RomTypeTable::IsRow(index)) {
        // A running operation goes on untouched.
        m_ui.MessageBox("Unsupported Device!", m_ui.AppName(), kWarning);
        m_lastOutcome = Outcome::Unsupported;
        return false;
    }
    if (Ended replaced = std::exchange(m_ended, {})) {
        replaced(Outcome::Cancelled); // a step of a longer command gives way: that command ends
    }
    const RomType& row = RomTypeTable::Row(index);
    m_row = index;
    m_context.row = static_cast<std::uint8_t>(index);
    m_context.command = kind.burns ? row.commands.burn : row.commands.read;
    m_context.address = 0;
    m_context.remaining = static_cast<std::uint16_t>(row.size);
    m_context.sendNext = true;
    m_ui.SetProgressRange(0, row.size);
    m_ui.SetProgressPos(0);
    m_progressShown = 0;
    m_held.reset();
    m_discarded = 0;
    m_drainPort = true;
    m_proof.reset();
    m_mayDiscard = true; // what came before the first request belongs to nothing
    m_attempts = 0;
    m_lastSent = {};
    m_quietTicks = 0;
    m_longestAnswerTicks = 1;
    m_context.state = kind.state;
    return true;
}

void OperationEngine::Step() {
    OperationContext& ctx = m_context;
    if (m_quietTicks > 0 || m_proof) {
        // An answer counts once the line has stayed quiet for as long as the slowest answer took to come
        // (the real answer behind a stray comes within that time), and an ending a tick more.
        if (m_ring.Discard(m_drainPort) != 0) {
            Again();
            return;
        }
        if (m_quietTicks > 0) {
            --m_quietTicks;
            return;
        }
        const Ending ending = *std::exchange(m_proof, std::nullopt);
        ctx.state = OpIdle;
        Finish(ending);
        return;
    }
    if (ctx.sendNext) {
        m_discarded = m_ring.Discard(m_drainPort);
        if (m_checkEachStep && m_discarded != 0 && !m_mayDiscard) {
            // The byte taken for the step before may have been a stray and this one its answer.
            Again();
            return;
        }
        const Kind& kind = KindOf(ctx.state);
        if (ctx.address % 16 == 0) {
            m_ui.SetStatusText(Format(kind.statusAt, unsigned{ctx.address}));
        }
        if (ctx.address != m_lastSent.context.address || ctx.state != m_lastSent.context.state) {
            m_attempts = 0; // the step before is proven
        }
        m_mayDiscard = false;
        m_lastSent = Save();
        int count = 3;
        if (kind.burns) {
            ctx.request = BoardProtocol::BurnRequest(ctx.command, ctx.address, m_buffer[ctx.address]);
            count = 4;
        } else {
            const auto read = BoardProtocol::ReadRequest(ctx.command, ctx.address);
            ctx.request = {read[0], read[1], read[2], 0};
        }
        ctx.sendNext = false;
        m_waitedTicks = 0;
        m_link.Write(ctx.request.data(), count); // a request that did not go out ends as a time-out
        const AnswerWindows windows = RomTypeTable::Row(m_row).answerTicks;
        ctx.timeoutTicks = kind.burns ? windows.burn : windows.read;
        return; // the answer is looked for from the next tick on
    }

    // Looked at before the ring: the reader has put every byte it got before it reports the hang-up.
    const bool gone = m_link.HungUp();
    if (m_checkEachStep && m_ring.Count() > 1) {
        // Two bytes for one request: either may be the answer.
        Again();
        return;
    }
    std::uint8_t answer = 0;
    if (m_ring.Get(answer) == 1) {
        m_longestAnswerTicks = std::max(m_longestAnswerTicks, m_waitedTicks + 1);
        // The tick that sends the next request looks once more.
        m_quietTicks = m_checkEachStep ? m_longestAnswerTicks - 1 : 0;
        ctx.timeoutTicks = RomTypeTable::Row(m_row).answerTicks.read;
        if (Answer(answer)) {
            Advance();
        }
        return;
    }

    if (gone) {
        // The adapter is gone: no answer can come, so waiting out the window would only keep the user.
        ctx.timeoutTicks = 0;
        TimeOut();
        return;
    }
    if (ctx.timeoutTicks <= 1) {
        ctx.timeoutTicks = 0;
        TimeOut();
        return;
    }
    --ctx.timeoutTicks;
    ++m_waitedTicks;
}

void OperationEngine::Again() {
    m_proof.reset();
    m_quietTicks = 0;
    if (m_link.HungUp()) {
        TimeOut(); // nothing can be sent again on a link that is gone
        return;
    }
    RestoreStep(m_lastSent);
    m_mayDiscard = true; // what the step's earlier try left on the line goes with the next request
    if (++m_attempts >= kMaxAttempts) {
        EndOutOfStep();
    }
}

void OperationEngine::EndOutOfStep() {
    if (!IsRunning()) {
        return;
    }
    m_proof.reset();
    End(Outcome::Timeout,
        Format("Stray bytes from the board at address %04X: its answers can't be told from them. Operation "
               "terminated!",
               unsigned{m_context.address}),
        "Timeout", kWarning);
}

bool OperationEngine::Answer(std::uint8_t answer) {
    return (this->*KindOf(m_context.state).answer)(answer, m_context.address);
}

bool OperationEngine::AnswerRead(std::uint8_t answer, std::uint16_t address) {
    // stored whole, upper bits included
    (m_image.empty() ? m_buffer[address] : m_image[address]) = answer;
    return true;
}

bool OperationEngine::AnswerCompare(std::uint8_t answer, std::uint16_t address) {
    // A K556RT4 is four bits wide: its upper bits carry nothing worth judging. The Device menu's compare
    // judges the buffer byte whole; a verify judges what the chip can keep.
    const std::uint8_t mask = RomTypeTable::DataMask(RomTypeTable::Row(m_row));
    const auto judged = static_cast<std::uint8_t>(answer & mask);
    const std::uint8_t expected =
        m_verify ? static_cast<std::uint8_t>(m_buffer[address] & mask) : m_buffer[address];
    if (judged == expected) {
        return true;
    }
    Conclude({Outcome::Mismatch,
              Format("Compare failed at address %04X: Buffer = %02X ROM = %02X", unsigned{address},
                     unsigned{expected}, unsigned{judged}),
              "Compare ROM vs Buffer", kStop});
    return false;
}

bool OperationEngine::AnswerBlankCheck(std::uint8_t answer, std::uint16_t address) {
    const RomType& row = RomTypeTable::Row(m_row);
    const auto judged = static_cast<std::uint8_t>(answer & RomTypeTable::DataMask(row));
    if (judged == row.blankValue) {
        return true;
    }
    Conclude({Outcome::Mismatch,
              Format("Blank check failed at address 0x%04X: Blank = 0x%02X ROM = 0x%02X", unsigned{address},
                     unsigned{row.blankValue}, unsigned{judged}),
              "Blank check ROM", kStop});
    return false;
}

bool OperationEngine::AnswerBurn(std::uint8_t answer, std::uint16_t address) {
    if (answer == BoardProtocol::BOARD_ACK) {
        return true;
    }
    Conclude({Outcome::Mismatch, Format("Burn failed at address = %04X", unsigned{address}), "BURN", kStop});
    return false;
}

void OperationEngine::Advance() {
    --m_context.remaining;
    if (m_context.remaining > 0) {
        ++m_context.address;
        if (m_context.address > m_progressShown) {
            m_progressShown = m_context.address;
            m_ui.SetProgressPos(m_context.address);
        }
        m_context.sendNext = true;
        return;
    }
    Complete();
}

void OperationEngine::Complete() {
    const Kind& kind = KindOf(m_context.state);
    // A read shows the buffer instead of a box.
    Conclude({Outcome::Success, kind.doneText, kind.doneCaption, *kind.doneText != '\0' ? kInformation : 0});
}

void OperationEngine::Conclude(const Ending& ending) {
    if (m_checkEachStep) {
        m_proof = ending; // the state stays: the next tick looks for a byte too many first
        return;
    }
    // Ticks go on while the box is open: they must find the engine idle.
    m_context.state = OpIdle;
    Finish(ending);
}

void OperationEngine::TimeOut() {
    End(Outcome::Timeout, "Operation terminated!!!", "Timeout", kWarning);
}

void OperationEngine::End(Outcome outcome, const std::string& text, const char* caption, unsigned type) {
    // Ticks go on while the box is open: they must find the engine idle.
    m_context.state = OpIdle;
    Finish({outcome, text, caption, type});
}

void OperationEngine::Finish(const Ending& ending) {
    if (m_holdEndings) {
        m_held = ending;
        return;
    }
    Show(ending);
}

void OperationEngine::Show(const Ending& ending) {
    m_lastOutcome = ending.outcome;
    if (m_endingObserver) {
        m_endingObserver(ending.outcome, ending.text);
    }
    if (m_step && !m_announceStep && ending.outcome == Outcome::Success) {
        m_ui.SetProgressPos(0); // the command the step belongs to reports at its end
    } else if (ending.text.empty()) {
        m_ui.SetProgressPos(0);
        const auto size = static_cast<std::size_t>(RomTypeTable::Row(m_row).size);
        m_ui.ShowBuffer(m_buffer.Bytes().first(size));
    } else {
        m_ui.MessageBox(ending.text, ending.caption, ending.type);
        m_ui.SetProgressPos(0);
    }
    if (Ended ended = std::exchange(m_ended, {})) {
        ended(ending.outcome);
    }
}

bool OperationEngine::LinkGone() const {
    return m_link.HungUp();
}

std::optional<Outcome> OperationEngine::HeldEnding() const {
    if (!m_held) {
        return std::nullopt;
    }
    return m_held->outcome;
}

void OperationEngine::ReleaseEnding() {
    if (!m_held) {
        return;
    }
    const Ending ending = *m_held;
    m_held.reset();
    Show(ending);
}

void OperationEngine::Restore(const Checkpoint& checkpoint) {
    RestoreStep(checkpoint);
    m_held.reset();
    m_lastOutcome = Outcome::None;
}

void OperationEngine::RestoreStep(const Checkpoint& checkpoint) {
    if (checkpoint.context.state == OpRead) {
        // The steps taken back may have stored answers that were not theirs.
        const std::uint8_t blank = RomTypeTable::Row(m_row).blankValue;
        for (unsigned a = checkpoint.context.address; a <= m_context.address; ++a) {
            (m_image.empty() ? m_buffer[static_cast<std::uint16_t>(a)] : m_image[a]) = blank;
        }
    }
    m_context = checkpoint.context;
    m_proof.reset();
    m_quietTicks = 0;
}

} // namespace fenro
