/*
 * Chains engine operations into one command. Each step starts an engine operation whose callback,
 * built by After, continues only when it belongs to the current run and the step succeeded. Both
 * Open and Close bump m_run, so callbacks from a replaced or ended run do nothing. Close tells the
 * observer the ending and includes the CRC only when a step's operation actually ran.
 */
#include "programmer/DeviceSequence.h"

#include "programmer/OperationEngine.h"

#include <utility>

namespace fenro {

bool DeviceSequence::Running() const {
    // An engine stopped under a step ends the command as well.
    return m_open && (!m_waiting || m_engine.IsRunning() || m_engine.HeldEnding().has_value());
}

void DeviceSequence::Stop() {
    if (m_open) {
        Close(Outcome::Cancelled, "stopped");
    }
}

void DeviceSequence::Open() {
    ++m_run;
    m_open = true;
    m_waiting = false;
    m_outcome = Outcome::None;
    m_stepped = false;
    m_crc.reset();
}

void DeviceSequence::Close(Outcome outcome, std::string text) {
    ++m_run;
    m_open = false;
    m_waiting = false;
    m_outcome = outcome;
    if (m_observer) {
        // A run that ended before any device operation reports no CRC, even when SetCrc was
        // called.
        m_observer({outcome, std::move(text), m_stepped ? m_crc : std::nullopt});
    }
}

std::function<void(Outcome)> DeviceSequence::After(std::function<void()> then) {
    // The callback captures the run number at creation; a later Open or Close changes m_run, so
    // this callback then returns without touching the state.
    return [this, run = m_run, then = std::move(then)](Outcome outcome) {
        if (run != m_run) {
            return;
        }
        m_waiting = false;
        if (outcome != Outcome::Success) {
            Close(outcome);
            return;
        }
        then();
    };
}

void DeviceSequence::Started() {
    if (m_engine.IsRunning()) {
        m_waiting = true;
        m_stepped = true;
        return;
    }
    // The engine is not running right after its start, so the operation ended at once; the command
    // closes with the engine's outcome.
    Close(m_engine.LastOutcome()); // ended at its start: no board, or no row selected
}

void DeviceSequence::ReadStep(const char* name, std::span<std::uint8_t> image, std::optional<int> row,
                              std::function<void()> then) {
    m_stepName = name;
    m_engine.StartReadInto(image, row, After(std::move(then)));
    Started();
}

void DeviceSequence::BurnStep(int row, std::function<void()> then, bool announce) {
    m_stepName = "burn";
    m_engine.StartBurnStep(row, After(std::move(then)), announce);
    Started();
}

void DeviceSequence::VerifyStep(int row, std::function<void()> then) {
    m_stepName = "verify";
    m_engine.StartVerifyStep(row, After(std::move(then)));
    Started();
}

} // namespace fenro
