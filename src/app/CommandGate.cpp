#include "app/CommandGate.h"

#include <QAction>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace fenro {

CommandGate::CommandGate(std::function<bool()> running) : m_running(std::move(running)) {}

bool CommandGate::Enabled(Kind kind, bool running) {
    switch (kind) {
    case Kind::WhenIdle:
        return !running;
    case Kind::Always:
        return true;
    case Kind::WhileRunning:
        return running;
    }
    return false;
}

void CommandGate::Register(QAction* action, Kind kind) {
    m_entries.push_back({action, kind});
    Apply(m_entries.back(), m_applied);
}

void CommandGate::Register(QWidget* widget, Kind kind) {
    m_entries.push_back({widget, kind});
    Apply(m_entries.back(), m_applied);
}

bool CommandGate::Allows(Kind kind) const {
    return Enabled(kind, m_running());
}

void CommandGate::Update() {
    const bool running = m_running();
    if (running == m_applied) {
        return; // every tick calls this: nothing to do unless the state changed
    }
    m_applied = running;
    std::erase_if(m_entries, [](const Entry& entry) { return entry.item.isNull(); });
    for (const Entry& entry : m_entries) {
        Apply(entry, running);
    }
}

void CommandGate::Apply(const Entry& entry, bool running) const {
    const bool enabled = Enabled(entry.kind, running);
    if (auto* action = qobject_cast<QAction*>(entry.item.data())) {
        action->setEnabled(enabled);
    } else if (auto* widget = qobject_cast<QWidget*>(entry.item.data())) {
        widget->setEnabled(enabled);
    }
}

} // namespace fenro
