#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

namespace fenro {

class HexViewModel;

// Draws the hex view's cells with a frame round the current one, and edits them: a byte cell takes one
// or two hex digits (the second digit stores the byte at once), the text cell overwrites its row's
// characters with printable ASCII. What is typed goes to the commit handler, never into the model
// directly, so that the buffer, the cell and the edit history change together.
class HexCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    struct Handlers {
        // Stores the editor's text for the cell.
        std::function<void(const QModelIndex&, const QString&)> commit;
        // The second digit was typed: the editor has closed and the next cell may become current.
        std::function<void(const QModelIndex&)> advance;
    };

    HexCellDelegate(HexViewModel& model, Handlers handlers, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The editor open now, if any.
    QLineEdit* OpenEditor() const { return m_editor; }
    // Closes the open editor without storing what it holds.
    void CancelEditor();
    // Stores what the open editor holds and closes it.
    void CommitEditor();

private:
    void Typed(QLineEdit* editor, const QModelIndex& index);

    HexViewModel& m_model;
    Handlers m_handlers;
    mutable QPointer<QLineEdit> m_editor;
};

} // namespace fenro
