#pragma once

#include <QString>

#include <functional>

namespace fenro {

class HexSelection;
class ImageEditor;
class WindowInterface;

// Paste of hex text into the hex view: the bytes overwrite from the current cell on and are selected;
// text that holds no bytes, and bytes past the shown ones, get a box that says so. (Copy is the view
// menu's.)
class HexClipboard {
public:
    // enabled: editing is allowed now. changed: the buffer was written.
    HexClipboard(ImageEditor& editor, HexSelection& selection, WindowInterface& ui,
                 std::function<bool()> enabled, std::function<void()> changed);

    // The clipboard's text.
    void Paste();
    void PasteText(const QString& text);

private:
    ImageEditor& m_editor;
    HexSelection& m_selection;
    WindowInterface& m_ui;
    std::function<bool()> m_enabled;
    std::function<void()> m_changed;
};

} // namespace fenro
