#pragma once

#include "ui/Outcome.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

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

    // How a run ended, for the operation log: its outcome, the text that says so (empty: the text of the
    // last box shown), and the CRC-32 of what the chip holds or was to be given, when the run knows it and
    // got as far as a device operation (one that ends at its start, without a board, concerns no bytes).
    struct Ending {
        Outcome outcome = Outcome::None;
        std::string text;
        std::optional<std::uint32_t> crc32;
    };
    // Told when each run ends, before any box that reports the ending.
    void SetEndingObserver(std::function<void(const Ending&)> observer) { m_observer = std::move(observer); }

protected:
    DeviceSequence(WindowInterface& ui, OperationEngine& engine) : m_ui(ui), m_engine(engine) {}

    // Starts a run; a run still going is abandoned, as a start replaces a running operation.
    void Open();
    // A step: a device read into image, or a burn of the buffer. then runs after its success; any other
    // ending (a failure, another start) ends the command with that outcome.
    void ReadStep(const char* name, std::span<std::uint8_t> image, std::optional<int> row,
                  std::function<void()> then);
    // announce: the burn's success shows its own box, as the Device menu's burn does.
    void BurnStep(int row, std::function<void()> then, bool announce = false);
    // The read-back compare after a burn, with its own boxes.
    void VerifyStep(int row, std::function<void()> then);
    // text: what the log says of the ending, when no box (or not the last one) says it.
    void Close(Outcome outcome, std::string text = {});
    // The CRC-32 the ending's record gives, from now on in this run.
    void SetCrc(std::uint32_t crc) { m_crc = crc; }

    WindowInterface& m_ui;
    OperationEngine& m_engine;

private:
    void Started();
    std::function<void(Outcome)> After(std::function<void()> then);

    bool m_open = false;
    bool m_waiting = false; // a step's operation was started and has not ended
    bool m_stepped = false; // a step's operation ran in this run
    unsigned m_run = 0;     // endings of an earlier run are not this run's
    Outcome m_outcome = Outcome::None;
    const char* m_stepName = "";
    std::optional<std::uint32_t> m_crc;
    std::function<void(const Ending&)> m_observer;
};

} // namespace fenro
