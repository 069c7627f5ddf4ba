#include "app/SelectorGuard.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace fenro {

SelectorGuard::SelectorGuard(QComboBox& selector) : QObject(&selector) {}

void SelectorGuard::Install(QComboBox& selector, TypedText typedText) {
    // QComboBox takes the focus on a wheel turn by default, which would let the turn select.
    selector.setFocusPolicy(Qt::StrongFocus);
    selector.installEventFilter(new SelectorGuard(selector));
    if (typedText == TypedText::NeverPicks && selector.lineEdit() != nullptr) {
        // QComboBox matches the typed text against its entries on Enter and on focus-out and makes the match
        // current, announcing it as activated. Typed text must not name a port, so both go.
        QObject::disconnect(selector.lineEdit(), SIGNAL(editingFinished()), &selector, nullptr);
        QObject::disconnect(selector.lineEdit(), SIGNAL(returnPressed()), &selector, nullptr);
    }
}

bool SelectorGuard::eventFilter(QObject* watched, QEvent* event) {
    // A turn over the edit field reaches the selector too, as the field does not take it.
    if (event->type() == QEvent::Wheel && !static_cast<QComboBox*>(watched)->hasFocus()) {
        event->accept(); // nothing scrolls underneath either
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fenro
