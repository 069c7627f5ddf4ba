#pragma once

#include "window/Outcome.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace fenro {

class OperationEngine;
class WindowInterface;

// A device command made of several engine operations, one after the other: each step starts from the
// ending of the one before, on whatever tick ended it, so whoever drives the engine (the window's timer,
// fenro-cli's driver) drives the whole command. A failed step has shown its own message; the command ends
// there.
class DeviceSequence {
public:
    virtual ~DeviceSequence() = default;
    DeviceSequence(const DeviceSequence&) = delete;
    DeviceSequence& operator=(const DeviceSequence&) = delete;

    // A step runs, or its ending is held by the driver.
    bool Running() const;
    // How the last run ended; Outcome::None while it runs.
    Outcome LastOutcome() const { return m_outcome; }
    // The running step's name for a progress line ("read", "check", "burn", "verify", "pass 2").
    const char* StepName() const { return m_stepName; }
    // No further step starts; the running operation is left to the engine (Device > Stop ends both).
    void Stop();

protected:
    DeviceSequence(WindowInterface& ui, OperationEngine& engine) : m_ui(ui), m_engine(engine) {}

    // Starts a run; a run still going is abandoned, as a start replaces a running operation.
    void Open();
    // A step: a device read into image, or a burn of the buffer. then runs after its success; any other
    // ending (a failure, another start) ends the command with that outcome.
    void ReadStep(const char* name, std::span<std::uint8_t> image, std::optional<int> row,
                  std::function<void()> then);
    void BurnStep(int row, std::function<void()> then);
    void Close(Outcome outcome);

    WindowInterface& m_ui;
    OperationEngine& m_engine;

private:
    void Started();
    std::function<void(Outcome)> After(std::function<void()> then);

    bool m_open = false;
    bool m_waiting = false; // a step's operation was started and has not ended
    unsigned m_run = 0;     // endings of an earlier run are not this run's
    Outcome m_outcome = Outcome::None;
    const char* m_stepName = "";
};

} // namespace fenro
