/*
 * Builds everything that works on the hex view around its cells and registers each command with
 * the gate. Checksums, edits, Split and Merge are registered WhenIdle, so they run only while no
 * device operation does; Copy, Go to address, Find, Select all, Show text and the difference
 * shortcuts are registered Always. The menu is built first, because the editor takes it. The Split
 * and Merge commands reach the editor and the gate through callbacks.
 */
#include "app/HexViewParts.h"

#include "app/DifferenceMarks.h"
#include "app/HexEditor.h"
#include "app/HexViewMenu.h"
#include "app/ImageSplitCommands.h"
#include "app/ModalSteps.h"
#include "app/QtCommandGate.h"
#include "app/WindowControls.h"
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
    // askAddress is left empty, so Go to address uses its Qt input dialog.
    m_menu = new HexViewMenu(view, model, ui,
                             {[&modals](QMenu& menu, const QPoint& at) { modals.RunContextMenu(menu, at); },
                              [&session] { session.ShowChecksums(); },
                              {}});
    gate.Register(m_menu->ChecksumsAction(), Kind::WhenIdle); // a half-read buffer
    gate.Register(m_menu->CopyAction(), Kind::Always);
    gate.Register(m_menu->GoToAddressAction(), Kind::Always);
    // The HexViewMenu is parented to the view through QObject, so the view owns it.
    m_editor = new HexEditor(view, model, *m_menu, ui, session.Buffer().Bytes());
    for (QAction* edit : m_editor->EditingActions()) {
        gate.Register(edit, Kind::WhenIdle); // a burn would send the changed bytes
    }
    for (QAction* look : {m_editor->FindAction(), m_editor->FindNextAction(), m_editor->FindPreviousAction(),
                          m_editor->SelectAllAction(), m_editor->ShowTextAction()}) {
        gate.Register(look, Kind::Always);
    }
    // saved tells the editor how many leading bytes are now in files; mayRun asks the gate at run
    // time whether WhenIdle commands may go.
    m_imageSplit = new ImageSplitCommands(window, tools,
                                          {ui, session, model, unsavedEdits,
                                           [editor = m_editor](std::size_t size) { editor->Saved(size); },
                                           [&gate] { return gate.Allows(Kind::WhenIdle); }});
    // A merge during a burn would change the bytes still to be sent; a split writes files from the buffer.
    gate.Register(m_imageSplit->SplitAction(), Kind::WhenIdle);
    gate.Register(m_imageSplit->MergeAction(), Kind::WhenIdle);
    m_marks = new DifferenceMarks(window, view, model);
    gate.Register(m_marks->NextShortcut(), Kind::Always);
    gate.Register(m_marks->PreviousShortcut(), Kind::Always);
}

} // namespace fenro
