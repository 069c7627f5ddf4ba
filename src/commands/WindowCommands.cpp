/*
 * Maps menu command ids to handlers through MenuTable and runs them under CommandGate. Dispatch
 * checks the item's kind and calls its member-function pointer; for items that start a device
 * operation it then notifies the pace host and updates editing. Most handlers are one call into
 * ProgrammerSession, and those that replace the buffer are guarded by the unsaved-edits check. The
 * remaining handlers go to the Host for dialogs, settings and the hex view.
 * EditingFollowsOperation is public and takes wasBurning, so a finished burn can mark the buffer
 * saved.
 */
#include "commands/WindowCommands.h"

#include "commands/CommandGate.h"
#include "commands/CommandId.h"
#include "commands/MenuTable.h"
#include "commands/PaceHost.h"
#include "programmer/RomTypeTable.h"
#include "session/ProgrammerSession.h"
#include "session/UnsavedEditsCheck.h"
#include "ui/WindowInterface.h"

namespace fenro {

WindowCommands::WindowCommands(ProgrammerSession& session, WindowInterface& ui,
                               const UnsavedEditsCheck& unsavedEdits, CommandGate& gate, PaceHost& pace,
                               Host& host)
    : m_session(session), m_ui(ui), m_unsavedEdits(unsavedEdits), m_gate(gate), m_pace(pace), m_host(host) {}

void WindowCommands::Dispatch(int id) {
    const MenuItem* item = MenuTable::Find(id);
    // An unknown id, an item without a handler, or a kind the gate refuses runs nothing, but the
    // gate is still updated below.
    if (item != nullptr && item->handler != nullptr && m_gate.Allows(item->kind)) {
        (this->*item->handler)();
        // The operation has just been started, so EditingFollowsOperation sees a state other than
        // OpIdle and turns editing off.
        if (item->startsOperation) {
            m_pace.Started();
            EditingFollowsOperation();
        }
    }
    m_gate.Update();
}

void WindowCommands::EditingFollowsOperation(bool wasBurning) {
    const OperationContext& context = m_session.Context();
    // A plain burn counts as saved only when it was running, has left OpBurn, and the engine's
    // last outcome is Success.
    bool burned =
        wasBurning && context.state != OpBurn && m_session.Engine().LastOutcome() == Outcome::Success;
    // A checked burn or auto program goes on to its verify from the burn's ending: its burn step tells.
    burned = m_session.CheckedBurner().TakeBurned() || burned;
    // Each TakeBurned call stands before the ||, so neither is skipped by short-circuiting when
    // burned is already true.
    burned = m_session.AutoProgrammer().TakeBurned() || burned;
    if (burned) {
        // The saved size is the full size of the context's device type.
        m_host.BufferSaved(static_cast<std::size_t>(RomTypeTable::Row(context.row).size));
    }
    m_host.EnableEditing(context.state == OpIdle);
}

void WindowCommands::OnAboutBox() {
    m_host.ShowAbout();
}
void WindowCommands::OnReadToBuffer() {
    // Reading a file replaces the buffer, so it runs only when the unsaved edits may be discarded;
    // the device reads below follow the same rule.
    if (m_unsavedEdits.MayDiscard()) {
        m_session.ReadFileToBuffer();
    }
}
void WindowCommands::OnWriteFromBuffer() {
    if (m_session.WriteBufferToFile() == Outcome::Success) {
        // Here the saved size comes from the type selected in the window, not from the operation
        // context.
        m_host.BufferSaved(static_cast<std::size_t>(RomTypeTable::Row(m_ui.RomTypeIndex()).size));
    }
}
void WindowCommands::OnCompareToBuffer() {
    m_session.CompareFileToBuffer();
}
void WindowCommands::OnTextToBin() {
    m_session.TextToBin();
}
void WindowCommands::OnBinToText() {
    m_session.BinToText();
}
void WindowCommands::OnReScanSerialPorts() {
    m_session.ReScanSerialPorts();
    m_host.ListPorts();
}
void WindowCommands::OnOperationLog() {
    m_host.ShowOperationLog();
}
void WindowCommands::OnFastPace() {
    // Stores the item's current check state in the setting kept under its id.
    m_host.SaveChecked(ID_TOOLS_FAST_PACE, m_host.Checked(ID_TOOLS_FAST_PACE));
}
void WindowCommands::OnBurnChecks() {
    for (const int id : {ID_TOOLS_CHECK_BEFORE_BURNING, ID_TOOLS_VERIFY_AFTER_BURNING}) {
        m_host.SaveChecked(id, m_host.Checked(id));
    }
}

void WindowCommands::OnBurnFromBuffer() {
    // Both off: the burn as it always was, the question and the burn alone.
    m_session.BurnDevice({false, m_host.Checked(ID_TOOLS_CHECK_BEFORE_BURNING),
                          m_host.Checked(ID_TOOLS_VERIFY_AFTER_BURNING)});
}
void WindowCommands::OnReadDevice() {
    if (m_unsavedEdits.MayDiscard()) {
        m_session.ReadDevice();
    }
}
void WindowCommands::OnBlankCheck() {
    if (m_unsavedEdits.MayDiscard()) {
        m_session.BlankCheck();
    }
}
void WindowCommands::OnCompareDevice() {
    m_session.CompareDevice();
}
void WindowCommands::OnErase() {
    m_session.Erase();
}
void WindowCommands::OnRunAddressCount() {
    m_session.RunAddressCount();
}
void WindowCommands::OnRestartProgrammator() {
    m_session.RestartProgrammator();
}
void WindowCommands::OnStop() {
    m_pace.Stop();
}
void WindowCommands::OnListDifferences() {
    m_session.ListDifferences();
}
void WindowCommands::OnAutoProgram() {
    const int row = m_ui.RomTypeIndex();
    // For an index that is not a table row, the session is still called, with empty steps, and the
    // dialog is not shown.
    if (!RomTypeTable::IsRow(row)) {
        m_session.AutoProgramDevice(row, {}); // "Unsupported Device!"
        return;
    }
    if (const std::optional<AutoProgram::Steps> steps = m_host.AskAutoProgram(row)) {
        m_session.AutoProgramDevice(row, *steps);
    } // Cancel: nothing happens
}
void WindowCommands::OnVerifiedRead() {
    if (m_unsavedEdits.MayDiscard()) {
        m_session.VerifiedReadDevice();
    }
}

} // namespace fenro
