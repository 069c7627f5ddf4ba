/*
 * Paints the hex view's cells and makes their line-edit editors. A byte cell gets a hex-only
 * editor of at most two characters that stores and closes itself once the second digit is typed;
 * the text column gets an editor that only overwrites. The one open editor is kept in m_editor,
 * which createEditor sets and destroyEditor or CancelEditor clears, so that HexCellEditor and
 * HexKeys can reach it through OpenEditor. setModelData never touches the model itself: it passes
 * the text to the commit handler, and Typed then calls the advance handler.
 */
#include "app/HexCellDelegate.h"

#include "app/HexViewModel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QRegularExpressionValidator>

namespace fenro {

namespace {

// Characters typed over the row's text, one for one: the text keeps its length.
class OverwriteLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // A single printable character without Ctrl or Alt replaces the character under the cursor by
    // selecting it and inserting over it. For example, with "ABCD" and the cursor at 1, typing 'x'
    // gives "AxCD" with the cursor at 2. At the end of the text, and for characters at 0x7F or
    // above, the key is swallowed, so the length never changes.
    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text();
        if (typed.size() == 1 && typed[0].unicode() >= 0x20 && typed[0].unicode() != 0x7F &&
            (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
            if (typed[0].unicode() < 0x7F && cursorPosition() < text().size()) {
                setSelection(cursorPosition(), 1);
                insert(typed);
            }
            return; // anything else printable is refused
        }
        switch (event->key()) {
        // Backspace only steps back, because erasing would shorten the row's text.
        case Qt::Key_Backspace:
            cursorBackward(false);
            return;
        case Qt::Key_Delete:
            return;
        default:
            // Arrows, Home, End and other non-printing keys keep QLineEdit's own handling.
            QLineEdit::keyPressEvent(event);
        }
    }
};

} // namespace

HexCellDelegate::HexCellDelegate(HexViewModel& model, Handlers handlers, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_handlers(std::move(handlers)) {}

QWidget* HexCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex& index) const {
    QLineEdit* editor = nullptr;
    // The text editor's maximum length is one row of bytes, so its characters map one for one onto
    // that row's bytes.
    if (index.column() == HexViewModel::kTextColumn) {
        editor = new OverwriteLineEdit(parent);
        editor->setMaxLength(HexViewModel::kBytesPerRow);
    } else {
        editor = new QLineEdit(parent);
        editor->setMaxLength(2);
        editor->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,2}")), editor));
        // The persistent index keeps following the cell if the model moves it while the editor is
        // open, and the lambda holds it by value.
        const QPersistentModelIndex cell(index);
        // createEditor is const by Qt's contract; the editor it makes reports back to this delegate.
        auto* self = const_cast<HexCellDelegate*>(this);
        // Only byte editors report each edit, so that Typed can act on the second digit; the text
        // editor stores only when it is committed.
        connect(editor, &QLineEdit::textEdited, self, [self, editor, cell] { self->Typed(editor, cell); });
    }
    editor->setFrame(false);
    // QPointer turns to null by itself if the editor is deleted without passing through
    // destroyEditor.
    m_editor = editor;
    return editor;
}

// Uppercases the text but keeps the cursor where it was, so "a" shows as "A". With one digit the
// editor stays open. With two, commitData comes before closeEditor, so setModelData still reads
// "7F" from the editor; only after that does advance move on to the next cell.
void HexCellDelegate::Typed(QLineEdit* editor, const QModelIndex& index) {
    const int cursor = editor->cursorPosition();
    editor->setText(editor->text().toUpper());
    editor->setCursorPosition(cursor);
    if (editor->text().size() < 2) {
        return;
    }
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (m_handlers.advance) {
        m_handlers.advance(index);
    }
}

// The pointer is cleared only when the editor being destroyed is the remembered one, so a newer
// open editor is not forgotten.
void HexCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == m_editor) {
        m_editor = nullptr; // closed: it takes no more typing, though it is deleted only later
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

// In a byte cell the whole text is selected, so the first digit typed replaces both old digits. In
// the text cell the cursor starts at 0, so typing overwrites from the row's first character.
void HexCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = static_cast<QLineEdit*>(editor);
    line->setText(m_model.data(index, Qt::EditRole).toString());
    if (index.column() == HexViewModel::kTextColumn) {
        line->setCursorPosition(0);
    } else {
        line->selectAll();
    }
}

// Empty text, such as a byte cell cleared with Backspace, stores nothing. The model argument is
// not used, because the commit handler writes through the buffer.
void HexCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    if (!text.isEmpty() && m_handlers.commit) {
        m_handlers.commit(index, text);
    }
}

// m_editor is cleared before the signal is emitted, so OpenEditor reports no editor at once, even
// before destroyEditor runs.
void HexCellDelegate::CancelEditor() {
    if (m_editor) {
        QLineEdit* editor = m_editor;
        m_editor = nullptr;
        emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

// This takes the same store-and-close path as a second digit but does not advance; m_editor is
// cleared later by destroyEditor.
void HexCellDelegate::CommitEditor() {
    if (m_editor) {
        QLineEdit* editor = m_editor;
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    }
}

void HexCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The focus flag is taken off the copy, and instead a two-pixel rectangle in the highlight
    // colour, inset by one pixel, is drawn; save and restore keep that pen and brush out of later
    // painting.
    QStyleOptionViewItem plain(option);
    const bool current = (option.state & QStyle::State_HasFocus) != 0;
    plain.state &= ~QStyle::State_HasFocus; // the style's own dotted frame is hard to see
    QStyledItemDelegate::paint(painter, plain, index);
    if (current) {
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }
}

} // namespace fenro
