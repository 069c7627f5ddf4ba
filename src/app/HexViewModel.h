#pragma once

#include "hexedit/MarkedCells.h"
#include "hexedit/ShownBytes.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace fenro {

// The hex view's rows: a copy of the bytes it was last given, eight to a row. Column 0 is the row's
// address ("%04X"), columns 1 to 8 the bytes ("%02X"); cells past the last byte are empty. It is a
// snapshot, not a live view of the image buffer: it changes through Show() and Clear(), and through
// SetBytes() when an edit changes the buffer and its cells together. Cells whose byte differs from what
// Show() gave are marked until the next Show() or Clear(). An optional tenth column shows each row as text.
class HexViewModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kBytesPerRow = 8;
    static constexpr int kColumnCount = 1 + kBytesPerRow;
    static constexpr int kTextColumn = kColumnCount;

    explicit HexViewModel(QObject* parent = nullptr);

    void Show(std::span<const std::uint8_t> bytes);
    void Clear();
    std::size_t ByteCount() const { return m_bytes.Count(); }
    std::span<const std::uint8_t> Bytes() const { return m_bytes.Bytes(); }

    // Edited bytes from address on (all within the shown ones): only their cells are redrawn.
    void SetBytes(std::size_t address, std::span<const std::uint8_t> bytes);
    bool IsChanged(std::size_t address) const { return m_bytes.IsChanged(address); }
    const ShownBytes& Shown() const { return m_bytes; }
    // The row's bytes as text: printable ASCII, '.' for anything else.
    QString RowText(int row) const;

    void SetTextColumn(bool shown);
    bool TextColumnShown() const { return m_textColumn; }

    // The byte cell of an address, and the address of a byte cell (nothing for other cells).
    QModelIndex IndexOf(std::size_t address) const;
    std::optional<std::size_t> AddressOf(const QModelIndex& index) const;

    // Cells shown in the highlight colour (the last differences listed) until the view is next rebuilt.
    void Highlight(std::vector<std::uint16_t> addresses);
    const std::vector<std::uint16_t>& Highlighted() const { return m_marks.Addresses(); }
    const MarkedCells& Marks() const { return m_marks; }
    // Half-transparent red: it darkens a light background and lightens a dark one, text stays legible, and
    // it differs from the amber of edited cells.
    static QColor HighlightColor() { return QColor(230, 50, 50, 110); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    ShownBytes m_bytes;
    bool m_textColumn = false;
    MarkedCells m_marks;
    std::array<QString, 256> m_byteTexts; // "00" .. "FF", formatted once
};

} // namespace fenro
