#pragma once

#include "ui/Outcome.h"

#include <string>

namespace fenro {

class WindowInterface;

// "Save list…" of the Differences dialog: a text file chosen by the user, written whole or not at all.
// An existing file is replaced only after "Overwrite selected file?".
class TextListFile {
public:
    static Outcome Save(WindowInterface& ui, const std::string& text);
};

} // namespace fenro
