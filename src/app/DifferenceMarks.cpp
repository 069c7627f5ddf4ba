/*
 * Binds F6 and Shift+F6 on the window to moves of the hex view's current cell between highlighted
 * differences. The current cell becomes a starting place, the model's marks choose the next marked
 * byte, and the view selects it and scrolls to it.
 */
#include "app/DifferenceMarks.h"

#include "app/HexViewModel.h"

#include <QShortcut>
#include <QTableView>

#include <optional>

namespace fenro {

DifferenceMarks::DifferenceMarks(QWidget& window, QTableView& view, HexViewModel& model)
    : QObject(&window), m_view(view), m_model(model),
      m_next(new QShortcut(QKeySequence(Qt::Key_F6), &window)),
      m_previous(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), &window)) {
    connect(m_next, &QShortcut::activated, this, &DifferenceMarks::Next);
    connect(m_previous, &QShortcut::activated, this, &DifferenceMarks::Previous);
}

void DifferenceMarks::Next() {
    GoTo(true);
}

void DifferenceMarks::Previous() {
    GoTo(false);
}

void DifferenceMarks::GoTo(bool forward) {
    const QModelIndex current = m_view.currentIndex();
    // With no current cell, from stays empty and Step chooses where to start.
    std::optional<MarkedCells::Place> from;
    if (current.isValid()) {
        // Column 0 counts as before the row's first byte and the text column as after its last; a
        // byte column c stands for byte rowStart + c - 1.
        const std::size_t rowStart = static_cast<std::size_t>(current.row()) * HexViewModel::kBytesPerRow;
        if (current.column() == 0) {
            from = MarkedCells::Place::Before(rowStart);
        } else if (current.column() == HexViewModel::kTextColumn) {
            from = MarkedCells::Place::Before(rowStart + HexViewModel::kBytesPerRow);
        } else {
            from = MarkedCells::Place::On(rowStart + static_cast<std::size_t>(current.column()) - 1);
        }
    }
    const std::optional<std::uint16_t> target = m_model.Marks().Step(from, forward, m_model.ByteCount());
    // With no mark to go to, the current cell stays where it is.
    if (!target) {
        return;
    }
    const QModelIndex cell = m_model.IndexOf(*target);
    m_view.setCurrentIndex(cell);
    m_view.scrollTo(cell);
}

} // namespace fenro
