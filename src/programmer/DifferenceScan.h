#pragma once

#include "programmer/DeviceSequence.h"
#include "programmer/DifferenceList.h"

#include <vector>

namespace fenro {

class ImageBuffer;

// Device > "List differences…" and fenro-cli's compare --all: reads the whole device and lists every
// address at which it differs from the buffer, with whether the buffer's byte can be burned there.
class DifferenceScan : public DeviceSequence {
public:
    DifferenceScan(WindowInterface& ui, OperationEngine& engine, const ImageBuffer& buffer);

    // show: the Differences dialog at the end (the window); fenro-cli prints Differences() itself. Ends
    // Success when the device matches the buffer, Mismatch when not.
    void Start(bool show);

    const DifferenceList& Differences() const { return m_differences; }
    // The device as read (its type's size).
    std::span<const std::uint8_t> Device() const { return m_device; }

private:
    void Judge();

    const ImageBuffer& m_buffer;
    bool m_show = true;
    std::vector<std::uint8_t> m_device;
    DifferenceList m_differences;
};

} // namespace fenro
