/*
 * Keeps the hex view's byte selection as a range from an anchor address to the current cell.
 * Selection changes go through the view's QItemSelectionModel, and a handler on its currentChanged
 * signal moves the anchor to each new current cell unless m_extending is set. Extend and
 * SelectBytes set that flag while they move the current cell themselves, so the anchor stays where
 * the range began. Addresses come from HexViewModel::IndexOf and AddressOf, and the selected cells
 * are read back as sorted address ranges.
 */
#include "app/HexSelection.h"

#include "app/HexViewModel.h"
#include "hexedit/ByteSelection.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace fenro {

HexSelection::HexSelection(QTableView& view, HexViewModel& model)
    : QObject(&view), m_view(view), m_model(model) {
    m_view.setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A click on a row's address selects the row.
    connect(&m_view, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        // Shift is left out so that a Shift+click on an address still extends the range from the
        // anchor instead of adding a row.
        if (index.column() == 0 && (QApplication::keyboardModifiers() & Qt::ShiftModifier) == 0) {
            m_view.selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    });
    // Any move of the current cell that this class did not make starts a new range there, as a
    // plain click or arrow key does.
    connect(m_view.selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_extending) {
            m_anchor = CurrentAddress();
        }
    });
}

void HexSelection::Reset() {
    m_anchor = 0;
    if (m_model.ByteCount() > 0) {
        m_view.selectionModel()->setCurrentIndex(m_model.IndexOf(0), QItemSelectionModel::NoUpdate);
    }
}

std::size_t HexSelection::CurrentAddress() const {
    const QModelIndex current = m_view.currentIndex();
    if (const auto address = m_model.AddressOf(current)) {
        return *address;
    }
    // An address or text cell has no address of its own, so its row's first byte stands in,
    // clamped to the last byte. With 20 bytes, row 3 gives 24, and the clamp turns it into 19.
    if (!current.isValid()) {
        return 0;
    }
    const std::size_t rowStart = static_cast<std::size_t>(current.row()) * HexViewModel::kBytesPerRow;
    return std::min(rowStart, m_model.ByteCount() == 0 ? 0 : m_model.ByteCount() - 1);
}

void HexSelection::SelectBytes(std::size_t first, std::size_t count) {
    if (count == 0 || first >= m_model.ByteCount()) {
        return;
    }
    // The count is clipped at the end of the shown bytes: first 10 and count 100 with 16 bytes
    // give last 15.
    const std::size_t last = std::min(first + count, m_model.ByteCount()) - 1;
    m_extending = true;
    // The flag stops the signal from moving the anchor; the anchor is set explicitly next, then
    // the current cell is moved back to first with NoUpdate so the selection Extend made is kept.
    m_view.selectionModel()->setCurrentIndex(m_model.IndexOf(first), QItemSelectionModel::NoUpdate);
    m_extending = false;
    m_anchor = first;
    Extend(last);
    m_extending = true;
    m_view.selectionModel()->setCurrentIndex(m_model.IndexOf(first), QItemSelectionModel::NoUpdate);
    m_extending = false;
}

void HexSelection::Extend(std::size_t target) {
    target = std::min(target, m_model.ByteCount() - 1);
    // At most three blocks: a selection of 8,192 single-row ranges would cost the view a region per row.
    QItemSelection selection;
    for (const ByteSelection::Block& block : ByteSelection::RowBlocks(m_anchor, target)) {
        selection.select(m_model.IndexOf(block.first), m_model.IndexOf(block.last));
    }
    m_extending = true;
    m_view.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_view.selectionModel()->setCurrentIndex(m_model.IndexOf(target), QItemSelectionModel::NoUpdate);
    m_extending = false;
    m_view.scrollTo(m_model.IndexOf(target));
}

std::vector<ImageEditor::Range> HexSelection::SelectedRanges() const {
    std::vector<std::size_t> addresses;
    for (const QModelIndex& index : m_view.selectionModel()->selectedIndexes()) {
        if (const auto address = m_model.AddressOf(index)) {
            addresses.push_back(*address);
        }
    }
    // selectedIndexes gives no address order, so the addresses are sorted before RangesOf turns
    // them into ranges.
    std::sort(addresses.begin(), addresses.end());
    return ByteSelection::RangesOf(addresses);
}

std::vector<ImageEditor::Range> HexSelection::Targets(std::size_t shownSize) const {
    return ByteSelection::Targets(SelectedRanges(), shownSize);
}

} // namespace fenro
