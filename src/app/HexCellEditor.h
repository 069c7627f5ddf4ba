#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QModelIndex;
class QTableView;

namespace fenro {

class HexCellDelegate;
class HexViewModel;
class ImageEditor;

// The editor of one cell of the hex view: a byte cell takes two hex digits and moves on to the next byte,
// a row's text cell takes its characters. It opens only while editing is allowed.
class HexCellEditor : public QObject {
    Q_OBJECT

public:
    // enabled: editing is allowed now. changed: a commit has written the buffer.
    HexCellEditor(QTableView& view, HexViewModel& model, ImageEditor& editor, std::function<bool()> enabled,
                  std::function<void()> changed);

    HexCellDelegate& Delegate() const { return *m_delegate; }
    // Opens the editor on the cell, with what was typed in it so far.
    void Open(const QModelIndex& index, const QString& typed = QString());

private:
    void Commit(const QModelIndex& index, const QString& text);
    void Advance(const QModelIndex& index);

    QTableView& m_view;
    HexViewModel& m_model;
    ImageEditor& m_editor;
    std::function<bool()> m_enabled;
    std::function<void()> m_changed;
    HexCellDelegate* m_delegate;
};

} // namespace fenro
