/*
 * Checks the hex view as the test dialog shows a buffer: eight bytes to a row behind a four-digit
 * address column. Each test shows bytes with ShowBuffer and reads cells back as display text. The
 * model keeps its own copy until it is cleared or shown again, and a new buffer replaces every
 * earlier row. Editing goes through the hex editor only, and column widths are measured against
 * font metrics at two sizes, with the text column on and off.
 */
#include "TestDialog.h"

#include "app/HexEditor.h"
#include "app/HexViewModel.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace fenro::test {
namespace {

QString Cell(const TestDialog& dialog, int row, int column) {
    const HexViewModel* model = dialog.BufferModel();
    return model->data(model->index(row, column)).toString();
}

// Byte i is i * 7 + 3 modulo 256. Byte 7 is 52 (0x34), and byte 255 is 1788 mod 256 = 252 (0xFC),
// which are the values the cases expect.
std::vector<std::uint8_t> Counting(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

struct HexCase {
    const char* name;
    std::size_t shownBefore; // bytes shown first, to see that no earlier row survives
    std::vector<std::uint8_t> bytes;
    // Expected rows are the bytes divided by eight, rounded up, so 300 bytes give 38.
    int rows;
    std::vector<std::tuple<int, int, QString>> cells; // row, column, text
};

TEST(HexView, ShowsEightBytesARowAndNothingOfTheEarlierContent) {
    std::vector<std::uint8_t> withAB = Counting(200);
    withAB[0xA8] = 0xAB;
    // In a last row that is not full, cells past the last byte are empty. With 300 bytes, byte 299
    // (2096 mod 256 = 0x30) is the last byte and sits in row 37, column 4.
    const std::vector<HexCase> cases{
        {"count 0", 64, {}, 0, {}},
        {"one byte", 64, {0x0A}, 1, {{0, 0, "0000"}, {0, 1, "0A"}, {0, 2, ""}, {0, 8, ""}}},
        {"nine bytes",
         0,
         Counting(9),
         2,
         {{0, 0, "0000"}, {0, 8, "34"}, {1, 0, "0008"}, {1, 1, "3B"}, {1, 2, ""}, {1, 8, ""}}},
        {"K556RT4", 0, Counting(256), 32, {{31, 0, "00F8"}, {31, 8, "FC"}}},
        {"i2764", 0, Counting(8192), 1024, {{1023, 0, "1FF8"}}},
        {"whole buffer", 0, Counting(65536), 8192, {{8191, 0, "FFF8"}, {8191, 8, "FC"}}},
        {"upper case", 0, withAB, 25, {{21, 0, "00A8"}, {21, 1, "AB"}}},
        {"300 after 8192",
         8192,
         Counting(300),
         38,
         {{37, 0, "0128"}, {37, 4, "30"}, {37, 5, ""}, {37, 8, ""}}},
    };
    // One dialog serves every case, so each case also checks that nothing of the one before
    // survives.
    TestDialog dialog;
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A longer buffer shown first leaves rows that the shorter one must replace entirely.
        if (c.shownBefore > 0) {
            dialog.ShowBuffer(Counting(c.shownBefore));
        }
        dialog.ShowBuffer(c.bytes);
        ASSERT_EQ(dialog.BufferModel()->rowCount(), c.rows);
        EXPECT_EQ(dialog.BufferView()->model()->rowCount(), c.rows);
        for (const auto& [row, column, text] : c.cells) {
            EXPECT_EQ(Cell(dialog, row, column), text) << row << "," << column;
        }
        // Every byte cell is its two upper-case digits.
        for (std::size_t i = 0; i < c.bytes.size(); i += 97) {
            // Column 0 holds the address, so byte i sits one column right of i % 8; byte 194 is in
            // row 24, column 3.
            const int row = static_cast<int>(i / 8);
            const int column = static_cast<int>(i % 8) + 1;
            EXPECT_EQ(Cell(dialog, row, column), QString::asprintf("%02X", c.bytes[i]));
        }
    }
}

TEST(HexView, HoldsTheSnapshotItWasGivenUntilClearedOrShownAgain) {
    TestDialog dialog;
    std::vector<std::uint8_t> bytes{0x11, 0x22, 0x33};
    dialog.ShowBuffer(bytes);
    // The cell still reads 22 after the caller's vector changes, so the model holds its own copy.
    bytes[1] = 0xEE;
    EXPECT_EQ(Cell(dialog, 0, 2), "22");
    dialog.ClearBufferView();
    EXPECT_EQ(dialog.BufferModel()->rowCount(), 0);
}

TEST(HexView, HasNineColumnsAndEditsOnlyThroughItsEditor) {
    TestDialog dialog;
    QTableView* view = dialog.BufferView();
    QStringList headers;
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        headers << view->model()->headerData(column, Qt::Horizontal).toString();
    }
    EXPECT_EQ(headers, QStringList({"Address", "00", "01", "02", "03", "04", "05", "06", "07"}));

    dialog.show();
    EXPECT_TRUE(view->verticalHeader()->isHidden());
    // No edit trigger of the view's own: the hex editor opens cell editors, and refuses while an
    // operation runs. Byte cells are editable, addresses and cells past the last byte are not.
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Nine bytes give two rows, and row 1 holds only byte 8, in column 1. Column 2 of that row
    // lies past the end and cannot even be selected.
    dialog.ShowBuffer(std::vector<std::uint8_t>(9, 0xFF));
    EXPECT_TRUE(view->model()->flags(view->model()->index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(view->model()->flags(view->model()->index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(view->model()->flags(view->model()->index(1, 2)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(view->horizontalHeader()->sectionsClickable());
}

// Every column is wide enough for its widest text, and all of them fit the view: no horizontal scroll
// bar, so the address column stays in sight wherever the current cell is. At the window's own size and
// larger, with and without the text column.
TEST(HexView, ColumnsFitTheirContentsAndTheViewWithoutAHorizontalScrollBar) {
    TestDialog dialog;
    dialog.show();
    QTableView* view = dialog.BufferView();
    dialog.ShowBuffer(std::vector<std::uint8_t>(65536, 0x57));
    const QFontMetrics metrics(view->font());
    // Room a column must keep beside its text: the focus frame's horizontal margin plus one pixel,
    // on each side.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const QSize ownSize = dialog.size();
    for (const QSize& size : {ownSize, ownSize + QSize(240, 160)}) {
        for (const bool text : {false, true}) {
            SCOPED_TRACE(
                QStringLiteral("%1x%2 text %3").arg(size.width()).arg(size.height()).arg(text).toStdString());
            dialog.resize(size);
            if (dialog.BufferEditor()->ShowTextAction()->isChecked() != text) {
                dialog.BufferEditor()->ShowTextAction()->trigger();
            }
            QApplication::processEvents();
            const QHeaderView* header = view->horizontalHeader();
            int total = 0;
            for (int column = 0; column < view->model()->columnCount(); ++column) {
                // FFF8 is the widest address, the last row's of 65536 bytes; eight W's fill the
                // text column with a wide glyph.
                const QString widest = column == 0                           ? QStringLiteral("FFF8")
                                       : column == HexViewModel::kTextColumn ? QStringLiteral("WWWWWWWW")
                                                                             : QStringLiteral("BB");
                EXPECT_GE(header->sectionSize(column) - margins, metrics.horizontalAdvance(widest)) << column;
                EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
                total += header->sectionSize(column);
            }
            EXPECT_LE(total, view->viewport()->width());
            // Jumping to the last cell must not scroll sideways, so the address column still
            // starts at the left edge.
            view->setCurrentIndex(view->model()->index(8191, view->model()->columnCount() - 1));
            view->scrollTo(view->currentIndex());
            QApplication::processEvents();
            EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
            EXPECT_EQ(view->visualRect(view->model()->index(8191, 0)).left(), 0);
        }
    }
    dialog.BufferEditor()->ShowTextAction()->trigger(); // off again: the choice is remembered
}

} // namespace
} // namespace fenro::test
