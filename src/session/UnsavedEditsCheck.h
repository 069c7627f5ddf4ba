#pragma once

#include <functional>
#include <utility>

namespace fenro {

class WindowInterface;

// Asked before a command rebuilds or empties the hex view, and before the window closes, while the buffer
// holds edits made since it was last written to a file or burned. Without such edits nothing is asked.
class UnsavedEditsCheck {
public:
    static constexpr const char* kText = "The buffer has changes that are not saved. Discard them?";
    static constexpr const char* kCaption = "Fenro";

    UnsavedEditsCheck(WindowInterface& ui, std::function<bool()> hasUnsavedEdits)
        : m_ui(ui), m_hasUnsavedEdits(std::move(hasUnsavedEdits)) {}

    // True when the command may go on: nothing unsaved, or the user answered Yes.
    bool MayDiscard() const;

private:
    WindowInterface& m_ui;
    std::function<bool()> m_hasUnsavedEdits;
};

} // namespace fenro
