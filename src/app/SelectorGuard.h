#pragma once

#include <QObject>

class QComboBox;

namespace fenro {

// Keeps a selector from changing unless the user chooses: a wheel turn over it does nothing unless it has
// the keyboard focus (and the wheel never gives it the focus). For the port selector, typed text also never
// picks an entry: only a choice from the list or a move with the arrow keys (or the wheel) on the focused
// selector does, and each of those arrives as QComboBox::activated. Text typed there that is not the selected
// entry's is put back to that entry's text when the focus moves on within the window, so the field always
// shows the port a command would use.
class SelectorGuard : public QObject {
    Q_OBJECT

public:
    enum class TypedText { Selects, NeverPicks };

    // The guard lives as long as the selector.
    static void Install(QComboBox& selector, TypedText typedText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SelectorGuard(QComboBox& selector, TypedText typedText);
    TypedText m_typedText;
};

} // namespace fenro
