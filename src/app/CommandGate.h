#pragma once

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QObject;
class QShortcut;
class QWidget;

namespace fenro {

// One device operation at a time: while one runs, every command that would write the buffer, write a file
// from the buffer, or touch the board or the link is greyed and refused, so nothing can mix a file into a
// half-read buffer, change the bytes a burn is sending, save a half-filled one or pull the link from under
// the operation. Every menu item, context-menu item and shortcut of the window registers here with its
// kind, also those that may always run, so none is left unjudged; so does a control that touches the link.
// The window calls Update after every handler and every tick, and it applies a change of the running state.
class CommandGate {
public:
    enum class Kind {
        WhenIdle,     // writes the buffer, a file from the buffer, or touches the board or the link
        Always,       // none of that: the conversions (files alone), copying, finding, views and windows
        WhileRunning, // acts on the running operation (Stop)
    };

    // running tells whether a device operation (or a command of several) runs now.
    explicit CommandGate(std::function<bool()> running);
    ~CommandGate();
    CommandGate(const CommandGate&) = delete;
    CommandGate& operator=(const CommandGate&) = delete;

    // The item gets the state its kind has now, and follows it from then on. An action keeps the state
    // its owner gives it (an Undo with nothing to undo) and is greyed over it while its kind may not run.
    // An item that is deleted drops out by itself.
    void Register(QAction* action, Kind kind);
    void Register(QWidget* widget, Kind kind);
    void Register(QShortcut* shortcut, Kind kind);
    // The kind an item was registered with; nothing for one that never was.
    std::optional<Kind> KindOf(const QObject* item) const;

    bool Running() const { return m_running(); }
    // Whether a command of this kind may run now; a handler reached in spite of a greyed item asks this.
    bool Allows(Kind kind) const;
    void Update();

private:
    struct Entry {
        QPointer<QObject> item;
        Kind kind;
    };
    static bool Enabled(Kind kind, bool running);
    void Apply(bool running);

    std::function<bool()> m_running;
    bool m_applied = false; // the running state the items show
    std::vector<Entry> m_entries;
    // A group per kind: a disabled group greys its actions whatever their own state.
    std::array<std::unique_ptr<QActionGroup>, 3> m_groups;
};

} // namespace fenro
