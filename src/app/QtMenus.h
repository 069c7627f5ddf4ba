#pragma once

#include "commands/MenuTable.h"

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace fenro {

class QtCommandGate;

// The window's menu bar (File, Tools, Device) and its own context menu (the About entry), built from the
// menu table: each item carries its command id as its data, its key and its place under the gate.
class QtMenus {
public:
    // dispatch: an item with this command id was chosen.
    QtMenus(QWidget& window, int width, QtCommandGate& gate, std::function<void(int id)> dispatch);

    QMenuBar* Bar() const { return m_bar; }
    QMenu* ContextMenu() const { return m_contextMenu; }
    QMenu* Popup(MenuItem::Popup popup) const { return m_popups.at(popup); }
    // The item of this command id (for a submenu, the item that opens it); nullptr for none.
    QAction* Action(int id) const;
    // "List differences…", "Auto program…", "Verified read": device commands to disable while one runs.
    const std::vector<QAction*>& SequenceActions() const { return m_sequenceActions; }

private:
    QMenuBar* m_bar;
    QMenu* m_contextMenu;
    std::map<MenuItem::Popup, QMenu*> m_popups;
    std::map<int, QAction*> m_actions;
    std::vector<QAction*> m_sequenceActions;
};

} // namespace fenro
