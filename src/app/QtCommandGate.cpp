/*
 * Ties Qt actions, widgets and shortcuts to the CommandGate. Each Register records the item with
 * its kind and sets its state at once, and the gate calls Apply whenever its running state
 * changes. Actions are greyed through one QActionGroup per kind; widgets and shortcuts are enabled
 * directly.
 */
#include "app/QtCommandGate.h"

#include <QAction>
#include <QActionGroup>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace fenro {

QtCommandGate::QtCommandGate(std::function<bool()> running) : m_gate(std::move(running)) {
    for (auto& group : m_groups) {
        group = std::make_unique<QActionGroup>(nullptr);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None); // checkable items stay independent
    }
    m_gate.Follow([this](bool now) { Apply(now); });
}

QtCommandGate::~QtCommandGate() {
    // The actions outlive the gate (the window deletes them after its members): they must not keep
    // pointing at a group that is gone.
    for (const Entry& entry : m_entries) {
        if (auto* action = qobject_cast<QAction*>(entry.item.data()); action && action->actionGroup()) {
            action->actionGroup()->removeAction(action);
        }
    }
}

void QtCommandGate::Register(QAction* action, Kind kind) {
    m_entries.push_back({action, kind});
    QActionGroup& group = *m_groups.at(static_cast<std::size_t>(kind));
    // The group's state is set before the action joins it, so a new action is greyed at once if
    // its kind may not run now.
    group.setEnabled(CommandGate::Enabled(kind, m_gate.Applied()));
    group.addAction(action);
}

void QtCommandGate::Register(QWidget* widget, Kind kind) {
    m_entries.push_back({widget, kind});
    widget->setEnabled(CommandGate::Enabled(kind, m_gate.Applied()));
}

void QtCommandGate::Register(QShortcut* shortcut, Kind kind) {
    m_entries.push_back({shortcut, kind});
    shortcut->setEnabled(CommandGate::Enabled(kind, m_gate.Applied()));
}

std::optional<QtCommandGate::Kind> QtCommandGate::KindOf(const QObject* item) const {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [item](const Entry& entry) { return entry.item.data() == item; });
    // A null item is rejected because an entry whose object was deleted also holds null and would
    // match it.
    if (item == nullptr || found == m_entries.end()) {
        return std::nullopt;
    }
    return found->kind;
}

void QtCommandGate::Apply(bool running) {
    // Entries whose objects are gone are pruned here, so the list does not keep growing with
    // deleted items.
    std::erase_if(m_entries, [](const Entry& entry) { return entry.item.isNull(); });
    for (std::size_t kind = 0; kind < m_groups.size(); ++kind) {
        m_groups[kind]->setEnabled(CommandGate::Enabled(static_cast<Kind>(kind), running));
    }
    for (const Entry& entry : m_entries) {
        const bool enabled = CommandGate::Enabled(entry.kind, running);
        // Actions are neither widgets nor shortcuts, so this loop skips them and they follow only
        // their group.
        if (auto* widget = qobject_cast<QWidget*>(entry.item.data())) {
            widget->setEnabled(enabled);
        } else if (auto* shortcut = qobject_cast<QShortcut*>(entry.item.data())) {
            shortcut->setEnabled(enabled);
        }
    }
}

} // namespace fenro
