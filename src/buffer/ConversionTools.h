#pragma once

#include "window/Outcome.h"

namespace fenro {

class WindowInterface;

// Tools menu: binary file to hexadecimal text (two upper-case digits a byte, CR LF after every eighth byte)
// and back (digits of either case paired across the whole file, everything else skipped). The output path
// is the chosen path with its last three characters replaced by "txt" or "bin".
class ConversionTools {
public:
    explicit ConversionTools(WindowInterface& ui);

    Outcome BinToText();
    Outcome TextToBin();

private:
    WindowInterface& m_ui;
};

} // namespace fenro
