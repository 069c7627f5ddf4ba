#pragma once

#include <QString>

#include <functional>

namespace fenro {

class HexCommands;
class HexSelection;

// Paste of the clipboard's hex text into the hex view: the bytes overwrite from the current cell on and
// are selected. (Copy is the view menu's.)
class HexClipboard {
public:
    // changed: the buffer was written.
    HexClipboard(HexCommands& commands, HexSelection& selection, std::function<void()> changed);

    // The clipboard's text.
    void Paste();
    void PasteText(const QString& text);

private:
    HexCommands& m_commands;
    HexSelection& m_selection;
    std::function<void()> m_changed;
};

} // namespace fenro
