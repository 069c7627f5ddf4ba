#include "app/DifferenceMarks.h"

#include "app/HexViewModel.h"

#include <QShortcut>
#include <QTableView>

#include <algorithm>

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
    const auto& marks = m_model.Highlighted();
    if (marks.empty()) {
        return;
    }
    // Positions in half-cells: byte a at 2a, the address column just before its row's first byte, and no
    // current cell before address 0.
    const QModelIndex current = m_view.currentIndex();
    long at = -1;
    if (current.isValid()) {
        const long rowStart = static_cast<long>(current.row()) * HexViewModel::kBytesPerRow;
        at = current.column() == 0 ? 2 * rowStart - 1 : 2 * (rowStart + current.column() - 1);
    }
    std::uint16_t target = 0;
    if (forward) {
        const auto next =
            std::find_if(marks.begin(), marks.end(), [at](std::uint16_t mark) { return 2L * mark > at; });
        target = next == marks.end() ? marks.front() : *next;
    } else {
        const auto previous =
            std::find_if(marks.rbegin(), marks.rend(), [at](std::uint16_t mark) { return 2L * mark < at; });
        target = previous == marks.rend() ? marks.back() : *previous;
    }
    const QModelIndex cell = m_model.IndexOf(target);
    m_view.setCurrentIndex(cell);
    m_view.scrollTo(cell);
}

} // namespace fenro
