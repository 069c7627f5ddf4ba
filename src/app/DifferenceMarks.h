#pragma once

#include <QObject>

class QShortcut;
class QTableView;
class QWidget;

namespace fenro {

class HexViewModel;

// F6 and Shift+F6 in the main window: the hex view's current cell goes to the next / previous highlighted
// difference, around the end.
class DifferenceMarks : public QObject {
    Q_OBJECT

public:
    DifferenceMarks(QWidget& window, QTableView& view, HexViewModel& model);

    void Next();
    void Previous();

    QShortcut* NextShortcut() const { return m_next; }
    QShortcut* PreviousShortcut() const { return m_previous; }

private:
    void GoTo(bool forward);

    QTableView& m_view;
    HexViewModel& m_model;
    QShortcut* m_next;
    QShortcut* m_previous;
};

} // namespace fenro
