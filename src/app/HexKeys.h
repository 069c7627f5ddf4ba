#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QMouseEvent;
class QTableView;
class QWidget;

namespace fenro {

class HexCellEditor;
class HexSelection;
class HexViewModel;

// The hex view's keys and clicks: hex digits overwrite the current byte, printable characters its row's
// text, Enter opens the cell's editor, Shift+arrows and Shift+click extend the selection; while a cell
// editor is open it takes the typing.
class HexKeys : public QObject {
    Q_OBJECT

public:
    // enabled: editing is allowed now.
    HexKeys(QTableView& view, HexViewModel& model, HexSelection& selection, HexCellEditor& cells,
            std::function<bool()> enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool KeyPressed(QKeyEvent& key);
    bool ShiftClicked(QMouseEvent& click);

    QTableView& m_view;
    QWidget* m_viewport;
    HexViewModel& m_model;
    HexSelection& m_selection;
    HexCellEditor& m_cells;
    std::function<bool()> m_enabled;
    bool m_forwarding = false; // a key goes on to the open editor
};

} // namespace fenro
