#include "app/HexViewParts.h"

#include "app/DifferenceMarks.h"
#include "app/HexEditor.h"
#include "app/HexViewMenu.h"
#include "app/ImageSplitCommands.h"
#include "app/ModalSteps.h"
#include "app/QtCommandGate.h"
#include "app/WindowControls.h"
#include "commands/CommandId.h"
#include "commands/MenuTable.h"
#include "session/ProgrammerSession.h"

#include <QAction>
#include <QDialog>
#include <QShortcut>

namespace fenro {

HexViewParts::HexViewParts(QDialog& window, WindowControls& controls, QMenu& tools, WindowInterface& ui,
                           ProgrammerSession& session, const UnsavedEditsCheck& unsavedEdits,
                           QtCommandGate& gate, ModalSteps& modals) {
    using Kind = CommandGate::Kind;
    QTableView& view = *controls.BufferView();
    HexViewModel& model = *controls.BufferModel();
    m_menu = new HexViewMenu(view, model, ui,
                             {[&modals](QMenu& menu, const QPoint& at) { modals.RunContextMenu(menu, at); },
                              [&session] { session.ShowChecksums(); },
                              {}});
    m_editor = new HexEditor(view, model, *m_menu, ui, session.Buffer().Bytes());
    // Each item under the gate as the menu table judges it.
    const auto judge = [&gate](int id, QAction* action) { gate.Register(action, MenuTable::Find(id)->kind); };
    judge(ID_VIEW_COPY, m_menu->CopyAction());
    judge(ID_VIEW_CHECKSUMS, m_menu->ChecksumsAction());
    judge(ID_VIEW_GO_TO_ADDRESS, m_menu->GoToAddressAction());
    for (const auto& [id, action] : m_editor->Items()) {
        judge(id, action);
    }
    m_imageSplit = new ImageSplitCommands(window, tools,
                                          {ui, session, model, unsavedEdits,
                                           [editor = m_editor](std::size_t size) { editor->Saved(size); },
                                           [&gate] { return gate.Allows(Kind::WhenIdle); }});
    judge(ID_TOOLS_SPLIT_IMAGE, m_imageSplit->SplitAction());
    judge(ID_TOOLS_MERGE_IMAGES, m_imageSplit->MergeAction());
    m_marks = new DifferenceMarks(window, view, model);
    gate.Register(m_marks->NextShortcut(), Kind::Always);
    gate.Register(m_marks->PreviousShortcut(), Kind::Always);
}

} // namespace fenro
