/*
 * Enables or disables registered actions, widgets and shortcuts by whether an operation is
 * running, as the predicate given at construction reports. Each item has a Kind; actions join one
 * QActionGroup per Kind, so one call toggles them all, while widgets and shortcuts are set one by
 * one. Update applies only when the predicate differs from the last applied state, and new items
 * take that stored state.
 */
#include "app/CommandGate.h"

#include <QAction>
#include <QActionGroup>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace fenro {

CommandGate::CommandGate(std::function<bool()> running) : m_running(std::move(running)) {
    for (auto& group : m_groups) {
        // No parent: the gate owns each group through its pointer.
        group = std::make_unique<QActionGroup>(nullptr);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None); // checkable items stay independent
    }
}

CommandGate::~CommandGate() {
    // The actions outlive the gate (the window deletes them after its members): they must not keep
    // pointing at a group that is gone.
    for (const Entry& entry : m_entries) {
        if (auto* action = qobject_cast<QAction*>(entry.item.data()); action && action->actionGroup()) {
            action->actionGroup()->removeAction(action);
        }
    }
}

bool CommandGate::Enabled(Kind kind, bool running) {
    switch (kind) {
    case Kind::WhenIdle:
        return !running;
    case Kind::Always:
        return true;
    case Kind::WhileRunning:
        return running;
    }
    // Reached only for a value outside the enum; such an item is disabled.
    return false;
}

void CommandGate::Register(QAction* action, Kind kind) {
    m_entries.push_back({action, kind});
    QActionGroup& group = *m_groups.at(static_cast<std::size_t>(kind));
    // Uses the last applied state rather than a fresh check, so a new item agrees with the rest
    // until the next Update.
    group.setEnabled(Enabled(kind, m_applied));
    group.addAction(action);
}

void CommandGate::Register(QWidget* widget, Kind kind) {
    m_entries.push_back({widget, kind});
    widget->setEnabled(Enabled(kind, m_applied));
}

void CommandGate::Register(QShortcut* shortcut, Kind kind) {
    m_entries.push_back({shortcut, kind});
    shortcut->setEnabled(Enabled(kind, m_applied));
}

std::optional<CommandGate::Kind> CommandGate::KindOf(const QObject* item) const {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [item](const Entry& entry) { return entry.item.data() == item; });
    // Entries whose object was deleted hold null until a state change prunes them, so a null item
    // is refused instead of matching one of them.
    if (item == nullptr || found == m_entries.end()) {
        return std::nullopt;
    }
    return found->kind;
}

bool CommandGate::Allows(Kind kind) const {
    // Asks the predicate now instead of using the last applied state, so the answer is right
    // between Updates.
    return Enabled(kind, m_running());
}

void CommandGate::Update() {
    const bool running = m_running();
    if (running == m_applied) {
        return; // every tick calls this: nothing to do unless the state changed
    }
    m_applied = running;
    std::erase_if(m_entries, [](const Entry& entry) { return entry.item.isNull(); });
    Apply(running);
}

void CommandGate::Apply(bool running) {
    // The index doubles as the Kind, so the groups must follow the enum's order.
    for (std::size_t kind = 0; kind < m_groups.size(); ++kind) {
        m_groups[kind]->setEnabled(Enabled(static_cast<Kind>(kind), running));
    }
    for (const Entry& entry : m_entries) {
        const bool enabled = Enabled(entry.kind, running);
        if (auto* widget = qobject_cast<QWidget*>(entry.item.data())) {
            widget->setEnabled(enabled);
        } else if (auto* shortcut = qobject_cast<QShortcut*>(entry.item.data())) {
            shortcut->setEnabled(enabled);
        }
    }
}

} // namespace fenro
