#pragma once

#include "app/FindDialog.h"
#include "app/HexCellEditor.h"
#include "app/HexClipboard.h"
#include "app/HexFind.h"
#include "app/HexSelection.h"
#include "editing/ByteTransform.h"
#include "editing/ImageEditor.h"
#include "hexedit/HexCommands.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QMenu;
class QTableView;

namespace fenro {

class HexCellDelegate;
class HexKeys;
class HexViewMenu;
class HexViewModel;
class WindowInterface;

// Makes the hex view an editor of the bytes it shows, coordinating a controller per concern: the
// selection, the keys and clicks, the cell editor, paste and find. Here are undo and redo, fill,
// transforms and the text column. An edit changes the image buffer byte and its cell together; the history
// lasts until the view is next rebuilt. Its commands join the view's context menu with their shortcuts,
// which work while the view has the focus.
class HexEditor : public QObject {
    Q_OBJECT

public:
    // Questions the editor asks; unset, Qt dialogs ask them. Each gives nothing when cancelled.
    struct Prompts {
        std::function<std::optional<QString>()> fillValue;
        HexFind::Prompt find;
    };

    static constexpr const char* kShowTextKey = "HexView/ShowText";

    HexEditor(QTableView& view, HexViewModel& model, HexViewMenu& menu, WindowInterface& ui,
              std::span<std::uint8_t> image);
    ~HexEditor() override;

    void SetPrompts(Prompts prompts);

    // Off while a device operation runs: nothing changes the buffer then (Copy and Find still work).
    void SetEditingEnabled(bool enabled);
    bool EditingEnabled() const { return m_commands.Enabled(); }

    // The view was rebuilt or emptied: the history goes, nothing is unsaved, no cell is marked.
    void ViewRebuilt();
    bool HasUnsavedEdits() const { return m_editor.HasUnsavedEdits(); }
    // The buffer's first size bytes were written to a file or burned.
    void Saved(std::size_t size);

    ImageEditor& Editor() { return m_editor; }
    HexCellDelegate& Delegate() const { return m_cells->Delegate(); }

    // The commands that change the buffer, for whoever allows one operation at a time.
    std::vector<QAction*> EditingActions() const;
    QAction* UndoAction() const { return m_undo; }
    QAction* RedoAction() const { return m_redo; }
    QAction* PasteAction() const { return m_paste; }
    QAction* FillAction() const { return m_fill; }
    QAction* FindAction() const { return m_find; }
    QAction* FindNextAction() const { return m_findNext; }
    QAction* FindPreviousAction() const { return m_findPrevious; }
    QAction* SelectAllAction() const { return m_selectAll; }
    QAction* ShowTextAction() const { return m_showText; }
    QAction* TransformAction(ByteTransform transform) const;
    // Every item the editor adds to the view's menu, with its command id.
    const std::vector<std::pair<int, QAction*>>& Items() const { return m_items; }

    // Overwrites from the current cell on with the bytes of hex text.
    void PasteText(const QString& text) { m_clipboard->PasteText(text); }
    // Selects count bytes from address first on and makes first the current cell.
    void SelectBytes(std::size_t first, std::size_t count) { m_selection->SelectBytes(first, count); }
    // The selected bytes in address order, as ranges; empty when no byte cell is selected.
    std::vector<ImageEditor::Range> SelectedRanges() const { return m_selection->SelectedRanges(); }

private:
    void CreateActions(QMenu& menu);
    void UpdateActions();
    void Undo();
    void Redo();
    void Fill();
    void Transform(ByteTransform transform);
    void ShowText(bool shown);

    QTableView& m_view;
    HexViewModel& m_model;
    ImageEditor m_editor;
    HexCommands m_commands;
    std::function<std::optional<QString>()> m_fillPrompt;
    HexSelection* m_selection;
    HexCellEditor* m_cells;
    HexKeys* m_keys;
    std::unique_ptr<HexClipboard> m_clipboard;
    std::unique_ptr<HexFind> m_finder;

    QAction* m_edit = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_fill = nullptr;
    QMenu* m_transformMenu = nullptr;
    std::vector<std::pair<ByteTransform, QAction*>> m_transforms;
    QAction* m_find = nullptr;
    QAction* m_findNext = nullptr;
    QAction* m_findPrevious = nullptr;
    QAction* m_selectAll = nullptr;
    QAction* m_showText = nullptr;
    std::vector<std::pair<int, QAction*>> m_items;
};

} // namespace fenro
