#pragma once

#include "programmer/DeviceSequence.h"
#include "programmer/UnstableReads.h"

#include <string>
#include <vector>

namespace fenro {

class ImageBuffer;

// Device > "Verified read" and fenro-cli's read --passes N: reads the device N times and compares the
// reads. The buffer keeps its content until the last read is in; then it gets the first read (blank value
// beyond the device) and the hex view shows it, whether the reads agree or not.
class VerifiedRead : public DeviceSequence {
public:
    static constexpr unsigned kMinPasses = 2;
    static constexpr unsigned kMaxPasses = 9;

    VerifiedRead(WindowInterface& ui, OperationEngine& engine, ImageBuffer& buffer);

    // announce: the window's box when all reads agree. Ends Success when they agree, Mismatch when not
    // (the Differences dialog of the unstable addresses has been shown).
    void Start(unsigned passes, bool announce);

    const UnstableReads& Unstable() const { return m_unstable; }

private:
    void Pass(std::size_t index);
    void Judge();
    // "Reads differ at 0x0123, 0x0456"
    std::string UnstableList() const;

    ImageBuffer& m_buffer;
    bool m_announce = true;
    std::vector<std::vector<std::uint8_t>> m_reads;
    UnstableReads m_unstable;
};

} // namespace fenro
