#pragma once

#include <functional>
#include <vector>

namespace fenro {

// One device operation at a time: while one runs, every command that would write the buffer, write a file
// from the buffer, or touch the board or the link is greyed and refused, so nothing can mix a file into a
// half-read buffer, change the bytes a burn is sending, save a half-filled one or pull the link from under
// the operation. Every menu item, context-menu item and shortcut of a window is judged by its kind, also
// those that may always run, so none is left unjudged; so is a control that touches the link. The window
// calls Update after every handler and every tick, and its items follow a change of the running state.
class CommandGate {
public:
    enum class Kind {
        WhenIdle,     // writes the buffer, a file from the buffer, or touches the board or the link
        Always,       // none of that: the conversions (files alone), copying, finding, views and windows
        WhileRunning, // acts on the running operation (Stop)
    };
    static constexpr int kKinds = 3;

    // running tells whether a device operation (or a command of several) runs now.
    explicit CommandGate(std::function<bool()> running);
    CommandGate(const CommandGate&) = delete;
    CommandGate& operator=(const CommandGate&) = delete;

    static bool Enabled(Kind kind, bool running);
    bool Running() const { return m_running(); }
    // Whether a command of this kind may run now; a handler reached in spite of a greyed item asks this.
    bool Allows(Kind kind) const { return Enabled(kind, Running()); }
    // The running state the items show.
    bool Applied() const { return m_applied; }
    // A window's items: told the running state each time it changes.
    void Follow(std::function<void(bool running)> apply);
    void Update();

private:
    std::function<bool()> m_running;
    bool m_applied = false;
    std::vector<std::function<void(bool)>> m_followers;
};

} // namespace fenro
