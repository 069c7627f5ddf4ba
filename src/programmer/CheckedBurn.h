#pragma once

#include "programmer/AutoProgram.h"

namespace fenro {

// Device > "Burn from Buffer" and fenro-cli's burn, made safe for a chip whose bits go one way only:
// after the burn's own question, an erase first (fenro-cli --erase, the AT28C16/64 only), a read of the
// device judged address by address, so that nothing is burned when a byte cannot be burned over what the
// chip holds or when it holds the image already, then the burn with its own box and the read-back verify
// (the compare that judges what the chip keeps, a K556RT4's low nibbles). Without any of them the burn is
// the plain one (OperationEngine::StartBurn).
class CheckedBurn : public AutoProgram {
public:
    static constexpr const char* kCaption = "BURN";

    // Whether a burn of row with these steps is more than the plain burn: a check the type takes, a
    // verify, an erase. A selection that names no row gets the plain burn, which asks and then refuses it.
    static bool Needed(int row, Steps steps);

    CheckedBurn(WindowInterface& ui, OperationEngine& engine, BoardCommands& commands,
                const ImageBuffer& buffer)
        : AutoProgram(ui, engine, commands, buffer, {kCaption, Reports::EachStep}) {}

    // show: the Differences dialog of a refused burn and the box when the chip holds the image already
    // (the window); fenro-cli reports them itself from Differences() and HeldAlready().
    void Start(int row, Steps steps, bool show) { Run(row, steps, show); }
};

} // namespace fenro
