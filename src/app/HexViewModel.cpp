#include "app/HexViewModel.h"

#include <QCoreApplication>

namespace fenro {

HexViewModel::HexViewModel(QObject* parent) : QAbstractTableModel(parent) {
    for (std::size_t value = 0; value < m_byteTexts.size(); ++value) {
        m_byteTexts[value] = QString::asprintf("%02X", static_cast<unsigned>(value));
    }
}

void HexViewModel::Show(std::span<const std::uint8_t> bytes) {
    beginResetModel();
    m_bytes.assign(bytes.begin(), bytes.end());
    endResetModel();
}

void HexViewModel::Clear() {
    beginResetModel();
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    endResetModel();
}

int HexViewModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return static_cast<int>((m_bytes.size() + kBytesPerRow - 1) / kBytesPerRow);
}

int HexViewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant HexViewModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    const std::size_t rowAddress = static_cast<std::size_t>(index.row()) * kBytesPerRow;
    if (index.column() == 0) {
        return QString::asprintf("%04X", static_cast<unsigned>(rowAddress));
    }
    const std::size_t address = rowAddress + static_cast<std::size_t>(index.column() - 1);
    if (address >= m_bytes.size()) {
        return QString();
    }
    return m_byteTexts[m_bytes[address]];
}

QVariant HexViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section == 0) {
        return QCoreApplication::translate("HexViewModel", "Address");
    }
    return QString::asprintf("%02x", section - 1);
}

Qt::ItemFlags HexViewModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace fenro
