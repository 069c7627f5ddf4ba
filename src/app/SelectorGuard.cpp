#include "app/SelectorGuard.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace fenro {

SelectorGuard::SelectorGuard(QComboBox& selector, TypedText typedText)
    : QObject(&selector), m_typedText(typedText) {}

void SelectorGuard::Install(QComboBox& selector, TypedText typedText) {
    // QComboBox takes the focus on a wheel turn by default, which would let the turn select.
    selector.setFocusPolicy(Qt::StrongFocus);
    selector.installEventFilter(new SelectorGuard(selector, typedText));
    if (typedText == TypedText::NeverPicks && selector.lineEdit() != nullptr) {
        // QComboBox matches the typed text against its entries on Enter and on focus-out and makes the match
        // current, announcing it as activated. Typed text must not name a port, so both go.
        QObject::disconnect(selector.lineEdit(), SIGNAL(editingFinished()), &selector, nullptr);
        QObject::disconnect(selector.lineEdit(), SIGNAL(returnPressed()), &selector, nullptr);
    }
}

bool SelectorGuard::eventFilter(QObject* watched, QEvent* event) {
    // qobject_cast: the selector's own destructor, past QComboBox's part, still sends it a focus-out.
    auto* selector = qobject_cast<QComboBox*>(watched);
    if (selector == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    // A turn over the edit field reaches the selector too, as the field does not take it.
    if (event->type() == QEvent::Wheel && !selector->hasFocus()) {
        event->accept(); // nothing scrolls underneath either
        return true;
    }
    // The field has the selector as its focus proxy, so the selector sees the focus leave. Its own list
    // opening, a menu or another window taking the keyboard keep the focus where it is.
    if (event->type() == QEvent::FocusOut && m_typedText == TypedText::NeverPicks) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const QString entry = selector->itemText(selector->currentIndex()); // empty when none is selected
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            selector->currentText() != entry) {
            selector->setEditText(entry);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fenro
