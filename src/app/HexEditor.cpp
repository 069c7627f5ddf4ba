/*
 * Builds the editing layer of the hex view: one ImageEditor over the image span, HexCommands above
 * it, and the controllers for cells, selection, keys, paste and find, which share the view and
 * model. Every buffer write reaches the model through ImageEditor's change callback, so cells
 * follow whichever command wrote them. The menu items come from MenuTable and are recorded in
 * m_items, and UpdateActions checks them again after each command and whenever editing is switched
 * on or off. ViewRebuilt must follow any replacement of the model's bytes, so that the history,
 * the selection and an open editor do not outlive them.
 */
#include "app/HexEditor.h"

#include "app/HexCellDelegate.h"
#include "app/HexKeys.h"
#include "app/HexViewColumns.h"
#include "app/HexViewMenu.h"
#include "app/HexViewModel.h"
#include "app/QtMenus.h"
#include "app/SettingsFile.h"
#include "commands/CommandId.h"
#include "commands/MenuTable.h"
#include "ui/WindowInterface.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include <algorithm>

namespace fenro {

HexEditor::HexEditor(QTableView& view, HexViewModel& model, HexViewMenu& menu, WindowInterface& ui,
                     std::span<std::uint8_t> image)
    : QObject(&view), m_view(view), m_model(model), m_editor(image), m_commands(m_editor, ui) {
    const auto enabled = [this] { return m_commands.Enabled(); };
    const auto changed = [this] { UpdateActions(); };
    m_cells = new HexCellEditor(view, model, m_editor, enabled, changed);
    // The callback holds its own copy of the span, and address plus count must lie within the
    // image for subspan.
    m_editor.OnChange([this, image](std::size_t address, std::size_t count) {
        m_model.SetBytes(address, image.subspan(address, count));
    });
    // Order matters here, because HexKeys needs the selection and the cell editor already built.
    // HexCellEditor and HexKeys are QObjects parented to the view, while the clipboard and finder
    // are owned here.
    m_selection = new HexSelection(view, model);
    m_keys = new HexKeys(view, model, *m_selection, *m_cells, enabled);
    m_clipboard = std::make_unique<HexClipboard>(m_commands, *m_selection, changed);
    m_finder = std::make_unique<HexFind>(view, model, *m_selection, ui);
    CreateActions(*menu.Menu());
    // With a widget-context shortcut, Copy fires only while the view has the focus.
    menu.CopyAction()->setShortcut(QKeySequence::Copy);
    menu.CopyAction()->setShortcutContext(Qt::WidgetShortcut);
    m_view.addAction(menu.CopyAction());
    // ShowText checks m_showText, so CreateActions must already have run.
    ShowText(SettingsFile::Value(QString::fromLatin1(kShowTextKey)).toBool());
    UpdateActions();
}

HexEditor::~HexEditor() = default;

void HexEditor::SetPrompts(Prompts prompts) {
    m_fillPrompt = std::move(prompts.fillValue);
    m_finder->SetPrompt(std::move(prompts.find));
}

void HexEditor::CreateActions(QMenu& menu) {
    // Each item as the menu table gives it, with its keys while the view has the focus.
    const auto add = [this](QMenu& into, int id, auto slot) {
        // Every id used below must be in the menu table, because the result is dereferenced
        // without a check.
        const MenuItem& item = *MenuTable::Find(id);
        if (item.separatorBefore) {
            into.addSeparator();
        }
        QAction* action = into.addAction(QtMenus::Text(item));
        action->setShortcuts(QtMenus::Keys(item));
        action->setShortcutContext(Qt::WidgetShortcut);
        // A widget-context shortcut works only for an action added to the focused widget, hence
        // addAction on the view as well as on the menu.
        m_view.addAction(action);
        connect(action, &QAction::triggered, this, slot);
        m_items.emplace_back(id, action);
        return action;
    };
    m_edit = add(menu, ID_EDIT_BYTE, [this] { m_cells->Open(m_view.currentIndex()); });
    m_undo = add(menu, ID_EDIT_UNDO, [this] { Undo(); });
    m_redo = add(menu, ID_EDIT_REDO, [this] { Redo(); });
    m_paste = add(menu, ID_EDIT_PASTE, [this] { m_clipboard->Paste(); });
    m_fill = add(menu, ID_EDIT_FILL, [this] { Fill(); });
    m_transformMenu = menu.addMenu(QtMenus::Text(ID_EDIT_TRANSFORM));
    for (const auto& [transform, id] : {std::pair{ByteTransform::InvertBits, ID_EDIT_INVERT_BITS},
                                        std::pair{ByteTransform::SwapNibbles, ID_EDIT_SWAP_NIBBLES},
                                        std::pair{ByteTransform::KeepLowNibbles, ID_EDIT_KEEP_LOW_NIBBLES}}) {
        // Each lambda captures its own copy of the transform it applies.
        const ByteTransform chosen = transform;
        m_transforms.emplace_back(transform,
                                  add(*m_transformMenu, id, [this, chosen] { Transform(chosen); }));
    }
    m_find = add(menu, ID_VIEW_FIND, [this] { m_finder->Find(); });
    m_findNext = add(menu, ID_VIEW_FIND_NEXT, [this] { m_finder->FindAgain(true); });
    m_findPrevious = add(menu, ID_VIEW_FIND_PREVIOUS, [this] { m_finder->FindAgain(false); });
    m_selectAll = add(menu, ID_VIEW_SELECT_ALL, [this] { m_view.selectAll(); });
    // Each toggle both applies the choice and stores it, so the next HexEditor starts with the
    // same column shown.
    m_showText = add(menu, ID_VIEW_SHOW_TEXT, [this](bool checked) {
        ShowText(checked);
        SettingsFile::SetValue(QString::fromLatin1(kShowTextKey), checked);
    });
    m_showText->setCheckable(true);
}

// Find, Select All and Show Text are left out, because they do not change the buffer.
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
    // The items that change the buffer; the others follow the gate alone.
    for (const auto& [id, action] : m_items) {
        if (MenuTable::Find(id)->kind == CommandGate::Kind::WhenIdle) {
            action->setEnabled(m_commands.ItemEnabled(id));
        }
    }
    // The transform submenu is switched as a whole, so its items cannot be reached while it is
    // off.
    m_transformMenu->setEnabled(m_commands.ItemEnabled(ID_EDIT_TRANSFORM));
}

// Turning editing off cancels an open editor without storing, so a half-typed byte cannot be
// written while a device operation runs.
void HexEditor::SetEditingEnabled(bool enabled) {
    if (enabled == m_commands.Enabled()) {
        return;
    }
    m_commands.SetEnabled(enabled);
    if (!enabled) {
        m_cells->Delegate().CancelEditor();
    }
    UpdateActions();
}

void HexEditor::ViewRebuilt() {
    // The editor is cancelled first, so that nothing it holds can be written into the history that
    // Reset drops; Reset then takes the new byte count.
    m_cells->Delegate().CancelEditor();
    m_editor.Reset(m_model.ByteCount());
    m_selection->Reset();
    UpdateActions();
}

void HexEditor::Saved(std::size_t size) {
    // Edits past what was written are still unsaved.
    if (size >= m_editor.ShownSize()) {
        // With 100 bytes shown, Saved(64) leaves the edits unsaved, while Saved(100) marks them
        // saved.
        m_editor.MarkSaved();
    }
}

// --- commands ---

void HexEditor::Undo() {
    m_commands.Undo();
    UpdateActions();
}

void HexEditor::Redo() {
    m_commands.Redo();
    UpdateActions();
}

void HexEditor::Fill() {
    // This is checked before asking, so no prompt appears when Fill is not allowed now.
    if (!m_commands.ItemEnabled(ID_EDIT_FILL)) {
        return;
    }
    std::optional<QString> typed;
    if (m_fillPrompt) {
        typed = m_fillPrompt();
    } else {
        bool ok = false;
        const QString text = QInputDialog::getText(
            &m_view, QCoreApplication::translate("CoreTexts", HexCommands::kFillCaption),
            QCoreApplication::translate("HexEditor", "Byte value (hex):"), QLineEdit::Normal, QString(), &ok);
        if (ok) {
            typed = text;
        }
    }
    // A cancelled prompt or dialog gives nothing, and nothing is filled.
    if (!typed) {
        return;
    }
    m_commands.Fill(typed->toStdString(), m_selection->Targets(m_editor.ShownSize()));
    UpdateActions();
}

void HexEditor::Transform(ByteTransform transform) {
    m_commands.Transform(transform, m_selection->Targets(m_editor.ShownSize()));
    UpdateActions();
}

// setChecked emits toggled but not triggered, so the slot does not run again and write the setting
// a second time.
void HexEditor::ShowText(bool shown) {
    m_model.SetTextColumn(shown);
    m_showText->setChecked(shown);
    HexViewColumns::Fit(m_view); // the text column takes its room from the others
}

} // namespace fenro
