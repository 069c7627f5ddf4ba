#pragma once

#include "programmer/DeviceSequence.h"
#include "programmer/DifferenceList.h"

#include <vector>

namespace fenro {

class BoardCommands;
class ImageBuffer;

// Device > "Auto program…": erase, check that the device can take the image, burn, verify, in that order,
// after one confirmation (the dialog's OK). Each step shows its own status and progress; the first
// failure shows that step's message (the Differences dialog for the check and the verify) and ends it.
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

    AutoProgram(WindowInterface& ui, OperationEngine& engine, BoardCommands& commands,
                const ImageBuffer& buffer);

    // Programs the device of row with the buffer; a step the type does not allow is left out.
    void Start(int row, Steps steps);

    // The check's conflicts or the verify's differences, when one of them failed.
    const DifferenceList& Differences() const { return m_differences; }

private:
    void Check();
    void Burn();
    void Verify();
    void Programmed(bool verified);

    BoardCommands& m_commands;
    const ImageBuffer& m_buffer;
    int m_row = 0;
    Steps m_steps;
    std::vector<std::uint8_t> m_device;
    DifferenceList m_differences;
};

} // namespace fenro
