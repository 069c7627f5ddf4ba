/*
 * Filters key presses on the table view and mouse presses on its viewport. While a cell editor is
 * open, keys go to it. Otherwise Shift+arrows extend the selection through HexMoves, Enter opens
 * the current cell's editor, a hex digit on a byte cell opens its editor holding that digit, and a
 * printable ASCII key on the text column opens that editor and is sent into it. Returning true
 * consumes the event; false leaves it to the view.
 */
#include "app/HexKeys.h"

#include "app/HexCellDelegate.h"
#include "app/HexCellEditor.h"
#include "app/HexSelection.h"
#include "app/HexViewModel.h"
#include "hexedit/HexMoves.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>
#include <optional>
#include <utility>

namespace fenro {

namespace {

// Only ASCII digits and letters a to f in either case count, so other Unicode digits do not open a
// byte editor.
bool IsHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

HexKeys::HexKeys(QTableView& view, HexViewModel& model, HexSelection& selection, HexCellEditor& cells,
                 std::function<bool()> enabled)
    : QObject(&view), m_view(view), m_viewport(view.viewport()), m_model(model), m_selection(selection),
      m_cells(cells), m_enabled(std::move(enabled)) {
    // Two filters are needed: mouse presses arrive at the viewport, and keys arrive at the view.
    m_view.installEventFilter(this);
    m_viewport->installEventFilter(this);
}

bool HexKeys::eventFilter(QObject* watched, QEvent* event) {
    // The type first: events also come while the view is being destroyed, when it is no table any more.
    if (event->type() == QEvent::KeyPress && watched == &m_view) {
        return KeyPressed(*static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::MouseButtonPress && watched == m_viewport) {
        return ShiftClicked(*static_cast<QMouseEvent*>(event));
    }
    return QObject::eventFilter(watched, event);
}

bool HexKeys::ShiftClicked(QMouseEvent& click) {
    // Only a left click with Shift alone is taken; every other click returns false and selects as
    // the view normally does.
    if (click.button() != Qt::LeftButton || click.modifiers() != Qt::ShiftModifier) {
        return false;
    }
    const auto address = m_model.AddressOf(m_view.indexAt(click.position().toPoint()));
    // Clicks outside the byte cells, or on an empty view, fall through to the view.
    if (!address || m_model.ByteCount() == 0) {
        return false;
    }
    m_selection.Extend(*address);
    return true;
}

bool HexKeys::KeyPressed(QKeyEvent& key) {
    HexCellDelegate& delegate = m_cells.Delegate();
    if (QLineEdit* editor = delegate.OpenEditor()) {
        // An open editor takes the typing even where the view kept the focus; what it leaves comes back
        // here through its parents and stops.
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            // Enter stores and closes the editor and is not forwarded.
            delegate.CommitEditor();
        } else if (!m_forwarding) {
            m_forwarding = true;
            QKeyEvent typed(key.type(), key.key(), key.modifiers(), key.text());
            QApplication::sendEvent(editor, &typed);
            m_forwarding = false;
        }
        return true;
    }
    const QModelIndex current = m_view.currentIndex();
    const std::size_t count = m_model.ByteCount();
    // Shift with any other key falls through, so Shift+A can still type a capital letter.
    if (key.modifiers() == Qt::ShiftModifier && count > 0) {
        std::optional<HexMoves::Move> move;
        switch (key.key()) {
        case Qt::Key_Left:
            move = HexMoves::Move::Left;
            break;
        case Qt::Key_Right:
            move = HexMoves::Move::Right;
            break;
        case Qt::Key_Up:
            move = HexMoves::Move::Up;
            break;
        case Qt::Key_Down:
            move = HexMoves::Move::Down;
            break;
        default:
            break;
        }
        if (move) {
            m_selection.Extend(HexMoves::Target(m_selection.CurrentAddress(), *move, count));
            return true;
        }
    }
    // Enter opens the editor only without modifiers.
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && key.modifiers() == Qt::NoModifier) {
        m_cells.Open(current);
        return true;
    }
    const QString text = key.text();
    // Non-printing keys and Ctrl or Alt combinations return false, so the view's navigation and
    // the widget shortcuts still get them.
    if (text.size() != 1 || !text[0].isPrint() ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
        return false;
    }
    // Printable keys type into the cell; anything that cannot go there is refused, not searched for.
    if (m_model.AddressOf(current) && IsHexDigit(text[0])) {
        // The digit is uppercased before it goes into the editor, matching what Typed shows.
        m_cells.Open(current, text.toUpper());
    } else if (current.column() == HexViewModel::kTextColumn && m_enabled() && text[0].unicode() < 0x7F) {
        // Open puts the text editor's cursor at 0, so the key sent next overwrites the row's first
        // character.
        m_cells.Open(current);
        if (QLineEdit* editor = delegate.OpenEditor()) {
            QKeyEvent typed(QEvent::KeyPress, key.key(), key.modifiers(), text);
            QApplication::sendEvent(editor, &typed);
        }
    }
    return true;
}

} // namespace fenro
