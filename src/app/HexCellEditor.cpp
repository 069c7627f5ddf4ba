#include "app/HexCellEditor.h"

#include "app/HexCellDelegate.h"
#include "app/HexViewModel.h"
#include "editing/ImageEditor.h"

#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <utility>
#include <vector>

namespace fenro {

HexCellEditor::HexCellEditor(QTableView& view, HexViewModel& model, ImageEditor& editor,
                             std::span<std::uint8_t> image, std::function<bool()> enabled,
                             std::function<void()> changed)
    : QObject(&view), m_view(view), m_model(model), m_editor(editor), m_image(image),
      m_enabled(std::move(enabled)), m_changed(std::move(changed)),
      m_delegate(
          new HexCellDelegate(model,
                              {[this](const QModelIndex& index, const QString& text) { Commit(index, text); },
                               [this](const QModelIndex& index) { Advance(index); }},
                              this)) {
    m_view.setItemDelegate(m_delegate);
    // Editors open only through this class, so they can be refused while an operation runs.
    m_view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(&m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { Open(index); });
}

void HexCellEditor::Open(const QModelIndex& index, const QString& typed) {
    const bool byteCell = m_model.AddressOf(index).has_value();
    if (!m_enabled() || (!byteCell && index.column() != HexViewModel::kTextColumn) || !index.isValid() ||
        static_cast<std::size_t>(index.row()) * HexViewModel::kBytesPerRow >= m_model.ByteCount()) {
        return;
    }
    m_view.setCurrentIndex(index);
    m_view.edit(index);
    QLineEdit* editor = m_delegate->OpenEditor();
    if (editor == nullptr) {
        return;
    }
    if (!typed.isEmpty()) {
        editor->setText(typed);
        editor->setCursorPosition(typed.size());
    } else if (!byteCell) {
        editor->setCursorPosition(0); // the view puts it at the end; characters overwrite from the start
    }
}

void HexCellEditor::Commit(const QModelIndex& index, const QString& text) {
    if (!m_enabled()) {
        return;
    }
    if (const auto address = m_model.AddressOf(index)) {
        bool ok = false;
        const unsigned value = text.toUInt(&ok, 16);
        if (ok && value <= 0xFF) {
            const std::uint8_t byte = static_cast<std::uint8_t>(value);
            m_editor.Write(*address, std::span(&byte, 1));
        }
    } else if (index.column() == HexViewModel::kTextColumn) {
        // Only the characters that differ from the row as shown: a '.' standing for an unprintable byte
        // leaves that byte as it is.
        const std::size_t rowStart = static_cast<std::size_t>(index.row()) * HexViewModel::kBytesPerRow;
        const QString shown = m_model.RowText(index.row());
        std::vector<std::uint8_t> row(m_image.begin() + static_cast<std::ptrdiff_t>(rowStart),
                                      m_image.begin() + static_cast<std::ptrdiff_t>(rowStart + shown.size()));
        for (qsizetype i = 0; i < std::min(text.size(), shown.size()); ++i) {
            if (text[i] != shown[i] && text[i].unicode() >= 0x20 && text[i].unicode() < 0x7F) {
                row[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(text[i].unicode());
            }
        }
        m_editor.Write(rowStart, row);
    }
    m_changed();
}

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
