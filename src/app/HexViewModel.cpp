/*
 * Serves a copy of the shown bytes to a Qt table view, eight to a row, as an address column, eight
 * byte columns and an optional text column. ShownBytes holds the bytes and knows which ones were
 * changed, and MarkedCells holds the highlighted addresses. data() reads both to decide each
 * cell's text, tooltip and background. Show and Clear reset the whole model and drop the marks.
 * SetBytes, Highlight and SetTextColumn report only what changed, through dataChanged or column
 * insert and remove signals. IndexOf and AddressOf convert between byte addresses and byte cells
 * for the other hex view classes.
 */
#include "app/HexViewModel.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace fenro {

// All 256 byte texts are made once here, so data() only looks them up.
HexViewModel::HexViewModel(QObject* parent) : QAbstractTableModel(parent) {
    for (std::size_t value = 0; value < m_byteTexts.size(); ++value) {
        m_byteTexts[value] = QString::asprintf("%02X", static_cast<unsigned>(value));
    }
}

void HexViewModel::Show(std::span<const std::uint8_t> bytes) {
    // The marks are cleared inside the reset, so the view never paints marks from the old bytes
    // over the new ones.
    beginResetModel();
    m_marks.Clear();
    m_bytes.Show(bytes);
    endResetModel();
}

void HexViewModel::Clear() {
    beginResetModel();
    m_marks.Clear();
    m_bytes.Clear();
    endResetModel();
}

int HexViewModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return static_cast<int>(m_bytes.Rows());
}

int HexViewModel::columnCount(const QModelIndex& parent) const {
    // The text column is the tenth column and exists only while m_textColumn is set.
    return parent.isValid() ? 0 : kColumnCount + (m_textColumn ? 1 : 0);
}

QString HexViewModel::RowText(int row) const {
    return QString::fromStdString(m_bytes.RowText(static_cast<std::size_t>(row)));
}

void HexViewModel::Highlight(std::vector<std::uint16_t> addresses) {
    m_marks.Mark(std::move(addresses));
    if (rowCount() > 0) {
        // Only columns 1 to 8 can carry a mark, so only their backgrounds are asked to refresh.
        emit dataChanged(index(0, 1), index(rowCount() - 1, kColumnCount - 1), {Qt::BackgroundRole});
    }
}

QVariant HexViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    // EditRole gets the same text as DisplayRole, so an editor opens holding the cell's current
    // text.
    const bool text = role == Qt::DisplayRole || role == Qt::EditRole;
    // Row 3 starts at address 24, and its column 5 holds address 24 + 4 = 28.
    const std::size_t rowAddress = static_cast<std::size_t>(index.row()) * kBytesPerRow;
    if (index.column() == 0) {
        return text ? QVariant(QString::asprintf("%04X", static_cast<unsigned>(rowAddress))) : QVariant();
    }
    if (index.column() == kTextColumn) {
        return text ? QVariant(RowText(index.row())) : QVariant();
    }
    const std::size_t address = rowAddress + static_cast<std::size_t>(index.column() - 1);
    // Cells in the last, partial row past the end show empty text. With 20 bytes, row 2 holds 16
    // to 23, so its columns 5 to 8 are blank.
    if (address >= m_bytes.Count()) {
        return text ? QVariant(QString()) : QVariant();
    }
    const std::uint8_t byte = m_bytes.Bytes()[address];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_byteTexts[byte];
    case Qt::ToolTipRole:
        return QString::fromStdString(ShownBytes::ToolTip(address, byte));
    case Qt::BackgroundRole:
        // A mark wins over the edited-byte colour, so a changed byte that is also marked shows
        // red.
        if (m_marks.IsMarked(address)) {
            return HighlightColor(); // a difference the last list found
        }
        // Amber, half transparent: over a light or a dark base the text stays readable.
        return IsChanged(address) ? QVariant(QBrush(QColor(255, 170, 0, 110))) : QVariant();
    default:
        return {};
    }
}

void HexViewModel::SetBytes(std::size_t address, std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || address >= m_bytes.Count()) {
        return;
    }
    // count is clipped to the shown bytes for the repaint range: address 14 and 4 bytes with 16
    // shown give 2.
    const std::size_t count = std::min(bytes.size(), m_bytes.Count() - address);
    m_bytes.Set(address, bytes);
    const QModelIndex first = IndexOf(address);
    const QModelIndex last = IndexOf(address + count - 1);
    // Without a text column, a single changed cell only needs its own repaint; with a text column,
    // that row's text changes too.
    if (first == last && !m_textColumn) {
        emit dataChanged(first, first); // one cell repaints, not the table
        return;
    }
    const int lastColumn = m_textColumn ? kTextColumn : kBytesPerRow;
    // Within one row, only the changed columns are reported. Across rows, whole rows are reported:
    // address 6 with 4 bytes spans rows 0 and 1, columns 1 to 8.
    emit dataChanged(index(first.row(), first.row() == last.row() ? first.column() : 1),
                     index(last.row(), first.row() == last.row() ? last.column() : kBytesPerRow));
    if (m_textColumn) {
        // The row texts of the rows touched are refreshed separately, since their column is not
        // next to the range above.
        emit dataChanged(index(first.row(), lastColumn), index(last.row(), lastColumn));
    }
}

void HexViewModel::SetTextColumn(bool shown) {
    if (shown == m_textColumn) {
        return;
    }
    if (shown) {
        // The flag changes between begin and end, so columnCount already reports the new count
        // when the view handles the end signal.
        beginInsertColumns(QModelIndex(), kTextColumn, kTextColumn);
        m_textColumn = true;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), kTextColumn, kTextColumn);
        m_textColumn = false;
        endRemoveColumns();
    }
}

QModelIndex HexViewModel::IndexOf(std::size_t address) const {
    if (address >= m_bytes.Count()) {
        return {};
    }
    // Address 13 gives row 1 and column 6; column 0 is the address, hence the + 1.
    return index(static_cast<int>(address / kBytesPerRow), static_cast<int>(address % kBytesPerRow) + 1);
}

std::optional<std::size_t> HexViewModel::AddressOf(const QModelIndex& cell) const {
    // An index from another model, from the address column or from the text column has no address.
    if (!cell.isValid() || cell.model() != this || cell.column() < 1 || cell.column() > kBytesPerRow) {
        return std::nullopt;
    }
    const std::size_t address =
        static_cast<std::size_t>(cell.row()) * kBytesPerRow + static_cast<std::size_t>(cell.column() - 1);
    return address < m_bytes.Count() ? std::optional<std::size_t>(address) : std::nullopt;
}

QVariant HexViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Other roles, vertical headers and sections out of range fall back to the base class.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section == 0) {
        return QCoreApplication::translate("HexViewModel", "Address");
    }
    if (section == kTextColumn) {
        return QStringLiteral("Text");
    }
    // Byte columns 1 to 8 are headed by their offset within the row, "00" to "07".
    return QString::asprintf("%02x", section - 1);
}

Qt::ItemFlags HexViewModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    const Qt::ItemFlags cell = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0) {
        return cell;
    }
    if (index.column() == kTextColumn) {
        return cell | Qt::ItemIsEditable;
    }
    // Cells past the last byte hold nothing to select or edit.
    return AddressOf(index) ? cell | Qt::ItemIsEditable : Qt::ItemNeverHasChildren;
}

} // namespace fenro
