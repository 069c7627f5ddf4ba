/*
 * An application-wide event filter turns Shift+F10 and the Menu key, pressed in one window, into a
 * keyboard context-menu event sent to the focused widget. It also swallows the platform's own
 * keyboard context-menu event, so only one menu opens. Install parents it to the window, so it is
 * deleted with the window.
 */
#include "app/ContextMenuKeys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace fenro {

ContextMenuKeys::ContextMenuKeys(QWidget& window) : QObject(&window), m_window(window) {}

void ContextMenuKeys::Install(QWidget& window) {
    // On qApp the filter sees the events of every widget; those of other windows are let through
    // unchanged.
    qApp->installEventFilter(new ContextMenuKeys(window));
}

bool ContextMenuKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ContextMenu) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &m_window) {
        return false;
    }
    if (type == QEvent::ContextMenu) {
        // Some platforms turn the Menu key into a context-menu event of their own as well; the key press
        // has already opened the menu.
        const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // Only spontaneous keyboard events are dropped; the event sent below is not spontaneous,
        // so it passes this filter and reaches its target.
        return menuEvent->spontaneous() && menuEvent->reason() == QContextMenuEvent::Keyboard;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is masked off so a Menu key reported with it still counts.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool menuKey = key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier;
    const bool shiftF10 = key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) {
        return false;
    }
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != &m_window) {
        // When nothing in the window has the focus, the window itself gets the menu.
        target = &m_window;
    }
    // There is no mouse position, so the menu opens at the centre of the target.
    const QPoint pos = target->rect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, pos, target->mapToGlobal(pos), modifiers);
    QApplication::sendEvent(target, &menuEvent);
    // Returning true keeps the key press from going anywhere else.
    return true;
}

} // namespace fenro
