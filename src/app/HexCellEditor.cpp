/*
 * Opens editors on hex view cells and turns their stored text into buffer writes. The constructor
 * installs a HexCellDelegate whose commit and advance handlers call back into this class, and
 * turns off the view's own edit triggers, so both double-click and Open pass through the same
 * checks. Commit writes through ImageEditor rather than the model and then calls the changed
 * callback.
 */
#include "app/HexCellEditor.h"

#include "app/HexCellDelegate.h"
#include "app/HexViewModel.h"
#include "editing/ImageEditor.h"

#include <QLineEdit>
#include <QTableView>

#include <string>
#include <utility>

namespace fenro {

HexCellEditor::HexCellEditor(QTableView& view, HexViewModel& model, ImageEditor& editor,
                             std::function<bool()> enabled, std::function<void()> changed)
    : QObject(&view), m_view(view), m_model(model), m_editor(editor), m_enabled(std::move(enabled)),
      m_changed(std::move(changed)),
      m_delegate(
          new HexCellDelegate(model,
                              {[this](const QModelIndex& index, const QString& text) { Commit(index, text); },
                               [this](const QModelIndex& index) { Advance(index); }},
                              this)) {
    m_view.setItemDelegate(m_delegate);
    // Editors open only through this class, so they can be refused while an operation runs.
    m_view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double-click goes through Open, so the same refusals apply as for keys and menu items.
    connect(&m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { Open(index); });
}

// Refuses when editing is off, when the cell is neither a byte cell nor the text column, when the
// index is invalid, or when the row's first address (row * kBytesPerRow) is not below ByteCount. A
// last, partly filled row therefore still opens.
void HexCellEditor::Open(const QModelIndex& index, const QString& typed) {
    const bool byteCell = m_model.AddressOf(index).has_value();
    if (!m_enabled() || (!byteCell && index.column() != HexViewModel::kTextColumn) || !index.isValid() ||
        static_cast<std::size_t>(index.row()) * HexViewModel::kBytesPerRow >= m_model.ByteCount()) {
        return;
    }
    m_view.setCurrentIndex(index);
    m_view.edit(index);
    // edit may open no editor, for example when the view is not in a state to edit; then there is
    // nothing to fill in.
    QLineEdit* editor = m_delegate->OpenEditor();
    if (editor == nullptr) {
        return;
    }
    // The first digit, passed in by HexKeys, is put in with the cursor after it. setText does not
    // emit textEdited, so one digit does not reach Typed, and the next digit completes the byte.
    if (!typed.isEmpty()) {
        editor->setText(typed);
        editor->setCursorPosition(typed.size());
    } else if (!byteCell) {
        editor->setCursorPosition(0); // the view puts it at the end; characters overwrite from the start
    }
}

// enabled is checked again, because editing may have been turned off after the editor opened.
void HexCellEditor::Commit(const QModelIndex& index, const QString& text) {
    if (!m_enabled()) {
        return;
    }
    if (const auto address = m_model.AddressOf(index)) {
        bool ok = false;
        // The text is read as hex, so "7F" gives 127; text that does not parse is dropped.
        const unsigned value = text.toUInt(&ok, 16);
        if (ok && value <= 0xFF) {
            const std::uint8_t byte = static_cast<std::uint8_t>(value);
            m_editor.Write(*address, std::span(&byte, 1));
        }
    } else if (index.column() == HexViewModel::kTextColumn) {
        // One character for one: anything beyond ASCII stays refused.
        std::string typed;
        // Characters at or above 0x7F become '\x7F' so that one character still makes one byte.
        // The bytes from TypedOver for this row are then written from the row's first address.
        for (const QChar c : text) {
            typed += c.unicode() < 0x7F ? static_cast<char>(c.unicode()) : '\x7F';
        }
        const auto row = static_cast<std::size_t>(index.row());
        m_editor.Write(row * HexViewModel::kBytesPerRow, m_model.Shown().TypedOver(row, typed));
    }
    // This is called after either branch, even when the value was refused.
    m_changed();
}

// Moves only the current cell and scrolls to it; the next digit key opens the editor there. It
// stays put on the last byte and on the text column, for which AddressOf gives nothing.
void HexCellEditor::Advance(const QModelIndex& index) {
    const auto address = m_model.AddressOf(index);
    if (!address || *address + 1 >= m_model.ByteCount()) {
        return;
    }
    const QModelIndex next = m_model.IndexOf(*address + 1);
    m_view.setCurrentIndex(next);
    m_view.scrollTo(next);
}

} // namespace fenro
