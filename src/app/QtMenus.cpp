#include "app/QtMenus.h"

#include "app/QtCommandGate.h"
#include "commands/CommandId.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace fenro {

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate(MenuTable::kContext, text);
}

} // namespace

QtMenus::QtMenus(QWidget& window, int width, QtCommandGate& gate, std::function<void(int id)> dispatch)
    : m_bar(new QMenuBar(&window)), m_contextMenu(new QMenu(&window)) {
    m_bar->setNativeMenuBar(false); // the layout counts on the bar inside the window
    // Window managers do not let a program add to the window menu, so the About entry is the window's
    // context menu.
    m_popups[MenuItem::Popup::Window] = m_contextMenu;
    for (const MenuItem& item : MenuTable::Items()) {
        QMenu*& popup = m_popups[item.popup];
        if (popup == nullptr) {
            // Alt and the first letter open it; F, T and D are distinct.
            popup = m_bar->addMenu(QLatin1Char('&') + Tr(MenuTable::Title(item.popup)));
        }
        if (item.separatorBefore) {
            popup->addSeparator();
        }
        QAction* action = item.type == MenuItem::Type::Submenu ? popup->addMenu(Tr(item.text))->menuAction()
                                                               : popup->addAction(Tr(item.text));
        m_actions[item.id] = action;
        gate.Register(action, item.kind); // a submenu's item, and so its entries
        if (item.type == MenuItem::Type::Submenu) {
            continue;
        }
        action->setData(item.id);
        action->setCheckable(item.type == MenuItem::Type::Checkable);
        if (item.shortcut != nullptr) {
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut), QKeySequence::PortableText));
        }
        QObject::connect(action, &QAction::triggered, &window, [dispatch, id = item.id] { dispatch(id); });
    }
    for (const int id : {ID_DEVICE_LIST_DIFFERENCES, ID_DEVICE_AUTO_PROGRAM, ID_DEVICE_VERIFIED_READ}) {
        m_sequenceActions.push_back(Action(id));
    }
    m_bar->setGeometry(0, 0, width, m_bar->sizeHint().height());
}

QAction* QtMenus::Action(int id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

} // namespace fenro
