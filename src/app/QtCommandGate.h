#pragma once

#include "commands/CommandGate.h"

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

// The Qt window's items under the command gate: every menu item, context-menu item and shortcut registers
// here with its kind, and follows the gate's running state.
class QtCommandGate {
public:
    using Kind = CommandGate::Kind;

    explicit QtCommandGate(std::function<bool()> running);
    ~QtCommandGate();
    QtCommandGate(const QtCommandGate&) = delete;
    QtCommandGate& operator=(const QtCommandGate&) = delete;

    // The item gets the state its kind has now, and follows it from then on. An action keeps the state
    // its owner gives it (an Undo with nothing to undo) and is greyed over it while its kind may not run.
    // An item that is deleted drops out by itself.
    void Register(QAction* action, Kind kind);
    void Register(QWidget* widget, Kind kind);
    void Register(QShortcut* shortcut, Kind kind);
    // The kind an item was registered with; nothing for one that never was.
    std::optional<Kind> KindOf(const QObject* item) const;

    CommandGate& Core() { return m_gate; }
    bool Running() const { return m_gate.Running(); }
    bool Allows(Kind kind) const { return m_gate.Allows(kind); }
    void Update() { m_gate.Update(); }

private:
    struct Entry {
        QPointer<QObject> item;
        Kind kind;
    };
    void Apply(bool running);

    CommandGate m_gate;
    std::vector<Entry> m_entries;
    // A group per kind: a disabled group greys its actions whatever their own state.
    std::array<std::unique_ptr<QActionGroup>, CommandGate::kKinds> m_groups;
};

} // namespace fenro
