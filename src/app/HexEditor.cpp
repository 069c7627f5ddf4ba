#include "app/HexEditor.h"

#include "app/HexCellDelegate.h"
#include "app/HexViewColumns.h"
#include "app/HexViewMenu.h"
#include "app/HexViewModel.h"
#include "app/SettingsFile.h"
#include "editing/ByteFinder.h"
#include "editing/HexTextParser.h"
#include "ui/WindowInterface.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>

namespace fenro {

namespace {

constexpr const char* kPasteCaption = "Paste";
constexpr const char* kFillCaption = "Fill";
constexpr const char* kFindCaption = "Find";

bool IsHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

HexEditor::HexEditor(QTableView& view, HexViewModel& model, HexViewMenu& menu, WindowInterface& ui,
                     std::span<std::uint8_t> image)
    : QObject(&view), m_view(view), m_viewport(view.viewport()), m_model(model), m_ui(ui), m_image(image),
      m_editor(image), m_delegate(new HexCellDelegate(
                           model,
                           {[this](const QModelIndex& index, const QString& text) { Commit(index, text); },
                            [this](const QModelIndex& index) { Advance(index); }},
                           this)) {
    m_editor.OnChange([this](std::size_t address, std::size_t count) {
        m_model.SetBytes(address, m_image.subspan(address, count));
    });
    m_view.setItemDelegate(m_delegate);
    m_view.setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editors open only through this class, so they can be refused while an operation runs.
    m_view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view.installEventFilter(this);
    m_viewport->installEventFilter(this);
    connect(&m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OpenEditor(index); });
    // A click on a row's address selects the row.
    connect(&m_view, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        if (index.column() == 0 && (QApplication::keyboardModifiers() & Qt::ShiftModifier) == 0) {
            m_view.selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    });
    connect(m_view.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!m_extending) {
                    m_anchor = CurrentAddress();
                }
                static_cast<void>(current);
            });
    CreateActions(*menu.Menu());
    menu.CopyAction()->setShortcut(QKeySequence::Copy);
    menu.CopyAction()->setShortcutContext(Qt::WidgetShortcut);
    m_view.addAction(menu.CopyAction());
    ShowText(SettingsFile::Value(QString::fromLatin1(kShowTextKey)).toBool());
    UpdateActions();
}

HexEditor::~HexEditor() = default;

void HexEditor::CreateActions(QMenu& menu) {
    const auto add = [this](QMenu& into, const char* text, QList<QKeySequence> keys, auto slot) {
        QAction* action = into.addAction(QCoreApplication::translate("HexEditor", text));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        m_view.addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    menu.addSeparator();
    m_edit = add(menu, QT_TRANSLATE_NOOP("HexEditor", "Edit byte"), {QKeySequence(Qt::Key_F2)},
                 [this] { OpenEditor(m_view.currentIndex()); });
    m_undo = add(menu, QT_TRANSLATE_NOOP("HexEditor", "Undo"), {QKeySequence::Undo}, [this] { Undo(); });
    m_redo = add(menu, QT_TRANSLATE_NOOP("HexEditor", "Redo"),
                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                 [this] { Redo(); });
    m_paste = add(menu, QT_TRANSLATE_NOOP("HexEditor", "Paste"), {QKeySequence::Paste}, [this] { Paste(); });
    m_fill = add(menu, QT_TRANSLATE_NOOP("HexEditor", "Fill…"), {}, [this] { Fill(); });
    m_transformMenu = menu.addMenu(QCoreApplication::translate("HexEditor", "Transform"));
    for (const auto& [transform, text] :
         {std::pair{ByteTransform::InvertBits, QT_TRANSLATE_NOOP("HexEditor", "Invert bits")},
          std::pair{ByteTransform::SwapNibbles, QT_TRANSLATE_NOOP("HexEditor", "Swap nibbles")},
          std::pair{ByteTransform::KeepLowNibbles, QT_TRANSLATE_NOOP("HexEditor", "Keep low nibbles")}}) {
        const ByteTransform chosen = transform;
        m_transforms.emplace_back(transform,
                                  add(*m_transformMenu, text, {}, [this, chosen] { Transform(chosen); }));
    }
    menu.addSeparator();
    m_find = add(menu, QT_TRANSLATE_NOOP("HexEditor", "Find…"), {QKeySequence::Find}, [this] { Find(); });
    m_findNext = add(menu, QT_TRANSLATE_NOOP("HexEditor", "Find next"), {QKeySequence(Qt::Key_F3)},
                     [this] { FindAgain(true); });
    m_findPrevious = add(menu, QT_TRANSLATE_NOOP("HexEditor", "Find previous"),
                         {QKeySequence(Qt::SHIFT | Qt::Key_F3)}, [this] { FindAgain(false); });
    m_selectAll = add(menu, QT_TRANSLATE_NOOP("HexEditor", "Select all"), {QKeySequence::SelectAll},
                      [this] { m_view.selectAll(); });
    menu.addSeparator();
    m_showText = add(menu, QT_TRANSLATE_NOOP("HexEditor", "Show text"), {}, [this](bool checked) {
        ShowText(checked);
        SettingsFile::SetValue(QString::fromLatin1(kShowTextKey), checked);
    });
    m_showText->setCheckable(true);
}

std::vector<QAction*> HexEditor::EditingActions() const {
    std::vector<QAction*> actions{m_edit, m_undo, m_redo, m_paste, m_fill};
    for (const auto& [transform, action] : m_transforms) {
        actions.push_back(action);
    }
    return actions;
}

QAction* HexEditor::TransformAction(ByteTransform transform) const {
    for (const auto& [kind, action] : m_transforms) {
        if (kind == transform) {
            return action;
        }
    }
    return nullptr;
}

void HexEditor::UpdateActions() {
    const bool shown = m_editor.ShownSize() > 0;
    const bool editable = m_enabled && shown;
    m_edit->setEnabled(editable);
    m_undo->setEnabled(m_enabled && m_editor.CanUndo());
    m_redo->setEnabled(m_enabled && m_editor.CanRedo());
    m_paste->setEnabled(editable);
    m_fill->setEnabled(editable);
    m_transformMenu->setEnabled(editable);
    for (const auto& [transform, action] : m_transforms) {
        action->setEnabled(editable);
    }
}

void HexEditor::SetEditingEnabled(bool enabled) {
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    if (!enabled) {
        m_delegate->CancelEditor();
    }
    UpdateActions();
}

void HexEditor::ViewRebuilt() {
    m_delegate->CancelEditor();
    m_editor.Reset(m_model.ByteCount());
    m_anchor = 0;
    if (m_model.ByteCount() > 0) {
        m_view.selectionModel()->setCurrentIndex(m_model.IndexOf(0), QItemSelectionModel::NoUpdate);
    }
    UpdateActions();
}

void HexEditor::Saved(std::size_t size) {
    // Edits past what was written are still unsaved.
    if (size >= m_editor.ShownSize()) {
        m_editor.MarkSaved();
    }
}

std::size_t HexEditor::CurrentAddress() const {
    const QModelIndex current = m_view.currentIndex();
    if (const auto address = m_model.AddressOf(current)) {
        return *address;
    }
    if (!current.isValid()) {
        return 0;
    }
    const std::size_t rowStart = static_cast<std::size_t>(current.row()) * HexViewModel::kBytesPerRow;
    return std::min(rowStart, m_model.ByteCount() == 0 ? 0 : m_model.ByteCount() - 1);
}

// --- selection ---

void HexEditor::SelectBytes(std::size_t first, std::size_t count) {
    if (count == 0 || first >= m_model.ByteCount()) {
        return;
    }
    const std::size_t last = std::min(first + count, m_model.ByteCount()) - 1;
    m_extending = true;
    m_view.selectionModel()->setCurrentIndex(m_model.IndexOf(first), QItemSelectionModel::NoUpdate);
    m_extending = false;
    m_anchor = first;
    Extend(last);
    m_extending = true;
    m_view.selectionModel()->setCurrentIndex(m_model.IndexOf(first), QItemSelectionModel::NoUpdate);
    m_extending = false;
}

void HexEditor::Extend(std::size_t target) {
    target = std::min(target, m_model.ByteCount() - 1);
    const std::size_t first = std::min(m_anchor, target);
    const std::size_t last = std::max(m_anchor, target);
    constexpr std::size_t kRow = HexViewModel::kBytesPerRow;
    // At most three blocks (the first row's tail, the whole rows, the last row's head): a selection of
    // 8,192 single-row ranges would cost the view a region per row.
    QItemSelection selection;
    const auto block = [&](std::size_t from, std::size_t to) {
        if (from <= to) {
            selection.select(m_model.IndexOf(from), m_model.IndexOf(to));
        }
    };
    if (first / kRow == last / kRow) {
        block(first, last);
    } else {
        const std::size_t headEnd = first / kRow * kRow + kRow - 1;
        const std::size_t tailStart = last / kRow * kRow;
        const std::size_t wholeFrom = first % kRow == 0 ? first : headEnd + 1;
        const std::size_t wholeTo = last % kRow == kRow - 1 ? last : tailStart - 1;
        if (wholeFrom != first) {
            block(first, headEnd);
        }
        block(wholeFrom, wholeTo);
        if (wholeTo != last) {
            block(tailStart, last);
        }
    }
    m_extending = true;
    m_view.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_view.selectionModel()->setCurrentIndex(m_model.IndexOf(target), QItemSelectionModel::NoUpdate);
    m_extending = false;
    m_view.scrollTo(m_model.IndexOf(target));
}

std::vector<ImageEditor::Range> HexEditor::SelectedRanges() const {
    std::vector<std::size_t> addresses;
    for (const QModelIndex& index : m_view.selectionModel()->selectedIndexes()) {
        if (const auto address = m_model.AddressOf(index)) {
            addresses.push_back(*address);
        }
    }
    std::sort(addresses.begin(), addresses.end());
    std::vector<ImageEditor::Range> ranges;
    for (const std::size_t address : addresses) {
        if (!ranges.empty() && ranges.back().address + ranges.back().count == address) {
            ++ranges.back().count;
        } else {
            ranges.push_back({address, 1});
        }
    }
    return ranges;
}

std::vector<ImageEditor::Range> HexEditor::Targets() const {
    std::vector<ImageEditor::Range> ranges = SelectedRanges();
    if (ranges.empty()) {
        ranges.push_back({0, m_editor.ShownSize()});
    }
    return ranges;
}

// --- keys and clicks ---

bool HexEditor::eventFilter(QObject* watched, QEvent* event) {
    // The type first: events also come while the view is being destroyed, when it is no table any more.
    if (event->type() == QEvent::KeyPress && watched == &m_view) {
        return KeyPressed(*static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::MouseButtonPress && watched == m_viewport) {
        return ShiftClicked(*static_cast<QMouseEvent*>(event));
    }
    return QObject::eventFilter(watched, event);
}

bool HexEditor::ShiftClicked(QMouseEvent& click) {
    if (click.button() != Qt::LeftButton || click.modifiers() != Qt::ShiftModifier) {
        return false;
    }
    const auto address = m_model.AddressOf(m_view.indexAt(click.position().toPoint()));
    if (!address || m_model.ByteCount() == 0) {
        return false;
    }
    Extend(*address);
    return true;
}

bool HexEditor::KeyPressed(QKeyEvent& key) {
    if (QLineEdit* editor = m_delegate->OpenEditor()) {
        // An open editor takes the typing even where the view kept the focus; what it leaves comes back
        // here through its parents and stops.
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            m_delegate->CommitEditor();
        } else if (!m_forwarding) {
            m_forwarding = true;
            QKeyEvent typed(key.type(), key.key(), key.modifiers(), key.text());
            QApplication::sendEvent(editor, &typed);
            m_forwarding = false;
        }
        return true;
    }
    const QModelIndex current = m_view.currentIndex();
    const std::size_t count = m_model.ByteCount();
    if (key.modifiers() == Qt::ShiftModifier && count > 0) {
        const std::size_t at = CurrentAddress();
        constexpr std::size_t kRow = HexViewModel::kBytesPerRow;
        std::optional<std::size_t> target;
        switch (key.key()) {
        case Qt::Key_Left:
            target = at > 0 ? at - 1 : 0;
            break;
        case Qt::Key_Right:
            target = std::min(at + 1, count - 1);
            break;
        case Qt::Key_Up:
            target = at >= kRow ? at - kRow : at;
            break;
        case Qt::Key_Down:
            target = at + kRow < count ? at + kRow : at;
            break;
        default:
            break;
        }
        if (target) {
            Extend(*target);
            return true;
        }
    }
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && key.modifiers() == Qt::NoModifier) {
        OpenEditor(current);
        return true;
    }
    const QString text = key.text();
    if (text.size() != 1 || !text[0].isPrint() ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
        return false;
    }
    // Printable keys type into the cell; anything that cannot go there is refused, not searched for.
    if (m_model.AddressOf(current) && IsHexDigit(text[0])) {
        OpenEditor(current, text.toUpper());
    } else if (current.column() == HexViewModel::kTextColumn && m_enabled && text[0].unicode() < 0x7F) {
        OpenEditor(current);
        if (QLineEdit* editor = m_delegate->OpenEditor()) {
            QKeyEvent typed(QEvent::KeyPress, key.key(), key.modifiers(), text);
            QApplication::sendEvent(editor, &typed);
        }
    }
    return true;
}

void HexEditor::OpenEditor(const QModelIndex& index, const QString& typed) {
    const bool byteCell = m_model.AddressOf(index).has_value();
    if (!m_enabled || (!byteCell && index.column() != HexViewModel::kTextColumn) || !index.isValid() ||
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

void HexEditor::Commit(const QModelIndex& index, const QString& text) {
    if (!m_enabled) {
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
    UpdateActions();
}

void HexEditor::Advance(const QModelIndex& index) {
    const auto address = m_model.AddressOf(index);
    if (!address || *address + 1 >= m_model.ByteCount()) {
        return;
    }
    const QModelIndex next = m_model.IndexOf(*address + 1);
    m_view.setCurrentIndex(next);
    m_view.scrollTo(next);
}

// --- commands ---

void HexEditor::Undo() {
    if (m_enabled) {
        m_editor.Undo();
    }
    UpdateActions();
}

void HexEditor::Redo() {
    if (m_enabled) {
        m_editor.Redo();
    }
    UpdateActions();
}

void HexEditor::Paste() {
    PasteText(QApplication::clipboard()->text());
}

void HexEditor::PasteText(const QString& text) {
    if (!m_enabled || m_editor.ShownSize() == 0) {
        return;
    }
    const HexTextParser::Result parsed = HexTextParser::Parse(text.toStdString());
    if (!parsed.error.empty() || parsed.bytes.empty()) {
        m_ui.MessageBox(parsed.error.empty()
                            ? "The clipboard holds no hexadecimal bytes to paste."
                            : "The clipboard holds no hexadecimal bytes to paste: " + parsed.error + ".",
                        kPasteCaption, MB_ICONEXCLAMATION);
        return;
    }
    const std::size_t from = CurrentAddress();
    const std::size_t written = m_editor.Write(from, parsed.bytes);
    SelectBytes(from, written);
    UpdateActions();
    if (written < parsed.bytes.size()) {
        m_ui.MessageBox(std::to_string(parsed.bytes.size() - written) + " of the " +
                            std::to_string(parsed.bytes.size()) +
                            " bytes pasted lie past the shown bytes and were left out.",
                        kPasteCaption, MB_ICONEXCLAMATION);
    }
}

void HexEditor::Fill() {
    if (!m_enabled || m_editor.ShownSize() == 0) {
        return;
    }
    std::optional<QString> typed;
    if (m_prompts.fillValue) {
        typed = m_prompts.fillValue();
    } else {
        bool ok = false;
        const QString text = QInputDialog::getText(
            &m_view, QCoreApplication::translate("CoreTexts", kFillCaption),
            QCoreApplication::translate("HexEditor", "Byte value (hex):"), QLineEdit::Normal, QString(), &ok);
        if (ok) {
            typed = text;
        }
    }
    if (!typed) {
        return;
    }
    const HexTextParser::Result parsed = HexTextParser::Parse(typed->toStdString());
    if (!parsed.error.empty() || parsed.bytes.size() != 1) {
        m_ui.MessageBox("Not a hexadecimal byte: " + typed->toStdString(), kFillCaption, MB_ICONEXCLAMATION);
        return;
    }
    m_editor.Fill(Targets(), parsed.bytes.front());
    UpdateActions();
}

void HexEditor::Transform(ByteTransform transform) {
    if (!m_enabled) {
        return;
    }
    m_editor.Transform(Targets(), transform);
    UpdateActions();
}

void HexEditor::Find() {
    const FindDialog::Query last = m_lastFind.value_or(FindDialog::Query{});
    const std::optional<FindDialog::Query> query =
        m_prompts.find ? m_prompts.find(last) : FindDialog::Ask(&m_view, last);
    if (!query || query->text.isEmpty()) {
        return;
    }
    if (query->hex) {
        const HexTextParser::Result parsed = HexTextParser::Parse(query->text.toStdString());
        if (!parsed.error.empty() || parsed.bytes.empty()) {
            m_ui.MessageBox("Not a hexadecimal byte sequence: " + query->text.toStdString(), kFindCaption,
                            MB_ICONEXCLAMATION);
            return;
        }
        m_findBytes = parsed.bytes;
    } else {
        const QByteArray bytes = query->text.toUtf8();
        m_findBytes.assign(bytes.begin(), bytes.end());
    }
    m_lastFind = query;
    FindFrom(CurrentAddress(), true);
}

void HexEditor::FindAgain(bool forward) {
    if (!m_lastFind) {
        Find();
        return;
    }
    const std::size_t at = CurrentAddress();
    if (forward) {
        FindFrom(at + 1, true);
    } else if (at > 0) {
        FindFrom(at - 1, false);
    } else {
        m_ui.MessageBox("Not found.", kFindCaption, MB_ICONINFORMATION);
    }
}

bool HexEditor::FindFrom(std::size_t from, bool forward) {
    const auto shown = m_model.Bytes();
    const std::optional<std::size_t> found =
        forward ? ByteFinder::Next(shown, m_findBytes, from) : ByteFinder::Previous(shown, m_findBytes, from);
    if (!found) {
        m_ui.MessageBox("Not found.", kFindCaption, MB_ICONINFORMATION);
        return false;
    }
    SelectBytes(*found, m_findBytes.size());
    m_view.scrollTo(m_model.IndexOf(*found));
    return true;
}

void HexEditor::ShowText(bool shown) {
    m_model.SetTextColumn(shown);
    m_showText->setChecked(shown);
    HexViewColumns::Fit(m_view); // the text column takes its room from the others
}

} // namespace fenro
