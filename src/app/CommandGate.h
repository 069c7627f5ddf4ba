#pragma once

#include <QPointer>

#include <functional>
#include <vector>

class QAction;
class QObject;
class QWidget;

namespace fenro {

// One device operation at a time: while one runs, every command that would touch the board, the buffer or
// the link is greyed, so nothing can mix a file into a half-read buffer, compare a half-filled one or pull
// the link from under the operation. Menu items, context-menu items and controls register with a kind; the
// window calls Update after every handler and every tick, and it applies a change of the running state.
class CommandGate {
public:
    enum class Kind {
        WhenIdle,     // touches the board, the buffer or the link: only while no operation runs
        Always,       // works on files alone (the conversions)
        WhileRunning, // acts on the running operation (Stop)
    };

    // running tells whether a device operation runs now.
    explicit CommandGate(std::function<bool()> running);

    // action or widget gets the state its kind has now, and follows it from then on. An item that is
    // deleted drops out by itself.
    void Register(QAction* action, Kind kind);
    void Register(QWidget* widget, Kind kind);

    // Whether a command of this kind may run now; a handler reached in spite of a greyed item asks this.
    bool Allows(Kind kind) const;
    void Update();

private:
    struct Entry {
        QPointer<QObject> item;
        Kind kind;
    };
    static bool Enabled(Kind kind, bool running);
    void Apply(const Entry& entry, bool running) const;

    std::function<bool()> m_running;
    bool m_applied = false; // the running state the items show
    std::vector<Entry> m_entries;
};

} // namespace fenro
