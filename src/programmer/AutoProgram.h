#pragma once

#include "programmer/DeviceSequence.h"
#include "programmer/DifferenceList.h"

#include <utility>
#include <vector>

namespace fenro {

class BoardCommands;
class ImageBuffer;

// Device > "Auto program…": erase, check that the device can take the image, burn, verify, in that order,
// after one confirmation (the dialog's OK). Each step shows its own status and progress; the first
// failure shows that step's message (the Differences dialog for the check and the verify) and ends it.
// The same steps make Device > "Burn from Buffer" safe (CheckedBurn), which reports as the burn does.
class AutoProgram : public DeviceSequence {
public:
    static constexpr const char* kCaption = "Auto program";

    struct Steps {
        bool erase = false;
        bool check = true;
        bool verify = true;
    };
    // The dialog's boxes for a type: Erase for the AT28C16/64, the check for every other type, Verify.
    static Steps Defaults(int row);
    // Whether the type allows the step at all.
    static bool CanErase(int row);
    static bool CanCheck(int row);
    // The wanted steps the type allows.
    static Steps Allowed(int row, Steps wanted);

    AutoProgram(WindowInterface& ui, OperationEngine& engine, BoardCommands& commands,
                const ImageBuffer& buffer);

    // Programs the device of row with the buffer; a step the type does not allow is left out.
    void Start(int row, Steps steps);

    // The check's conflicts or the verify's differences, when one of them failed.
    const DifferenceList& Differences() const { return m_differences; }
    // The check found the image on the device already: nothing was burned.
    bool HeldAlready() const { return m_heldAlready; }
    // The burn step of the last run succeeded; cleared by the call.
    bool TakeBurned() { return std::exchange(m_burned, false); }

protected:
    // How a run reports. AtTheEnd: the steps say nothing of their success, the verify lists every
    // difference, and one box ends it with the size and CRC-32. EachStep, as Device > "Burn from Buffer"
    // and fenro-cli's burn: the burn's question first, the erase's and the burn's own boxes, and the
    // verify is the read-back compare with its box.
    enum class Reports { AtTheEnd, EachStep };
    struct Style {
        const char* caption; // of the box when the device already holds the image
        Reports reports;
    };
    AutoProgram(WindowInterface& ui, OperationEngine& engine, BoardCommands& commands,
                const ImageBuffer& buffer, Style style);

    // show: the check's refusal in the Differences dialog and the box when the device already holds the
    // image; without, the caller reports them (Differences(), HeldAlready()).
    void Run(int row, Steps steps, bool show);

private:
    void Check();
    void Burn();
    void Verify();
    void Programmed(bool verified);

    BoardCommands& m_commands;
    const ImageBuffer& m_buffer;
    Style m_style;
    bool m_show = true;
    int m_row = 0;
    Steps m_steps;
    std::vector<std::uint8_t> m_device;
    DifferenceList m_differences;
    bool m_heldAlready = false;
    bool m_burned = false;
};

} // namespace fenro
