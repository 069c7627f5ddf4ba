#pragma once

#include "editing/ImageEditor.h"

#include <QObject>

#include <cstddef>
#include <vector>

class QTableView;

namespace fenro {

class HexViewModel;

// The hex view's selection of bytes: the current cell, a range from an anchor (Shift+click and
// Shift+arrows extend it), a row chosen by its address, and the selected bytes as ranges.
class HexSelection : public QObject {
    Q_OBJECT

public:
    HexSelection(QTableView& view, HexViewModel& model);

    // The address of the current cell; a row's first byte for its address or text cell.
    std::size_t CurrentAddress() const;
    // Selects count bytes from address first on and makes first the current cell.
    void SelectBytes(std::size_t first, std::size_t count);
    // Selects from the anchor to target, which becomes the current cell.
    void Extend(std::size_t target);
    // The selected bytes in address order, as ranges; empty when no byte cell is selected.
    std::vector<ImageEditor::Range> SelectedRanges() const;
    // The selection, or all shownSize bytes when nothing is selected.
    std::vector<ImageEditor::Range> Targets(std::size_t shownSize) const;
    // The view was rebuilt: the first byte is current.
    void Reset();

private:
    QTableView& m_view;
    HexViewModel& m_model;
    std::size_t m_anchor = 0; // where Shift+click and Shift+arrows extend the selection from
    bool m_extending = false; // the current cell moves with the selection's far end
};

} // namespace fenro
