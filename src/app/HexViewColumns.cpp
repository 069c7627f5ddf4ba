/*
 * Sizes the hex view's columns from the view's font and style. The widest digit, hex digit and
 * printable character are measured so that sample texts give each column's content width. Each
 * column gets the larger of that width and its header's width. Whatever room the view has left
 * after that is spread across the columns in parts, and the result is applied with
 * QHeaderView::resizeSection.
 */
#include "app/HexViewColumns.h"

#include "app/HexViewModel.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <array>

namespace fenro {

namespace {

// The widest of the characters in the view's font: a column sized for it holds any of them.
QChar Widest(const QFontMetrics& metrics, char first, char last) {
    // Starts from the first character, so on ties the earliest one in the range wins.
    QChar widest = QLatin1Char(first);
    for (char c = first; c <= last; ++c) {
        if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(widest)) {
            widest = QLatin1Char(c);
        }
    }
    return widest;
}

// Measures text as the style would lay out an item cell, so padding and margins are counted along
// with the glyphs.
int CellWidth(const QTableView& view, const QString& text) {
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.font = view.font();
    option.fontMetrics = QFontMetrics(view.font());
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.widget = &view;
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width();
}

// The header's own text and alignment are measured, so a header wider than its column's content
// sets the width.
int HeaderWidth(const QHeaderView& header, int section) {
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.section = section;
    option.text = header.model()->headerData(section, Qt::Horizontal).toString();
    option.textAlignment = header.defaultAlignment();
    return header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header).width();
}

} // namespace

void HexViewColumns::Fit(QTableView& view) {
    // Any model other than a HexViewModel leaves the columns untouched.
    const auto* model = qobject_cast<const HexViewModel*>(view.model());
    if (model == nullptr) {
        return;
    }
    QHeaderView& header = *view.horizontalHeader();
    const QFontMetrics metrics(view.font());
    const QChar digit = Widest(metrics, '0', '9');
    // The comparator picks the wider of the widest decimal and the widest A to F letter; on a tie
    // std::max keeps the digit.
    const QChar hexDigit = std::max(digit, Widest(metrics, 'A', 'F'), [&metrics](QChar a, QChar b) {
        return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
    });
    // ' ' to '~' is the printable ASCII range, the characters the text column can show.
    const QChar character = Widest(metrics, ' ', '~');

    const int columns =
        model->TextColumnShown() ? HexViewModel::kColumnCount + 1 : HexViewModel::kColumnCount;
    std::array<int, HexViewModel::kColumnCount + 1> needed{};
    std::array<int, HexViewModel::kColumnCount + 1> parts{};
    int neededTotal = 0;
    int partsTotal = 0;
    for (int column = 0; column < columns; ++column) {
        const bool address = column == 0;
        const bool text = column == HexViewModel::kTextColumn;
        // Four hex digits for the address, one character per byte of the row for the text column,
        // and two hex digits for each byte column.
        const QString widest = address ? QString(4, hexDigit)
                               : text  ? QString(HexViewModel::kBytesPerRow, character)
                                       : QString(2, hexDigit);
        const auto at = static_cast<std::size_t>(column);
        needed[at] = std::max(CellWidth(view, widest), HeaderWidth(header, column));
        parts[at] = address || text ? 2 : 1;
        neededTotal += needed[at];
        partsTotal += parts[at];
    }

    // The vertical scroll bar is counted in: a view of a few rows becomes one of many with the next read.
    const int available = view.contentsRect().width() - view.verticalScrollBar()->sizeHint().width();
    // When the view is narrower than the columns need, nothing is spread out and each column keeps
    // its needed width.
    const int spare = std::max(0, available - neededTotal);
    for (int column = 0; column < columns; ++column) {
        const auto at = static_cast<std::size_t>(column);
        // Integer division may leave a few pixels unused. Spare 95 over 10 parts (no text column)
        // gives the address 19 and each byte column 9, which is 91 in total.
        header.resizeSection(column, needed[at] + spare * parts[at] / partsTotal);
    }
}

} // namespace fenro
