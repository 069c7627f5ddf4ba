#pragma once

#include "programmer/AutoProgram.h"

#include <cstddef>
#include <optional>

namespace fenro {

class CommandGate;
class PaceHost;
class ProgrammerSession;
class UnsavedEditsCheck;
class WindowInterface;

// The window's menu commands, each one call into the session, for every window alike. A window builds its
// menus from MenuTable and gives every item's command id to Dispatch.
class WindowCommands {
public:
    // What the window's toolkit does for the commands.
    class Host {
    public:
        virtual ~Host() = default;
        // A checkable item's state, and the setting kept for it.
        virtual bool Checked(int id) const = 0;
        virtual void SaveChecked(int id, bool checked) = 0;
        // The Auto program dialog; nothing when the user cancels it.
        virtual std::optional<AutoProgram::Steps> AskAutoProgram(int row) = 0;
        virtual void ShowAbout() = 0;
        virtual void ShowOperationLog() = 0;
        // The port selector lists the session's ports again.
        virtual void ListPorts() = 0;
        // The hex view: its edits are saved (written or burned), and whether it may be edited now.
        virtual void BufferSaved(std::size_t size) = 0;
        virtual void EnableEditing(bool enabled) = 0;
    };

    WindowCommands(ProgrammerSession& session, WindowInterface& ui, const UnsavedEditsCheck& unsavedEdits,
                   CommandGate& gate, PaceHost& pace, Host& host);

    // Runs the item's command if the gate lets its kind through now; after a device command the operation
    // goes at the chosen pace and the editing follows it. The gate is updated after every command.
    void Dispatch(int id);
    // Editing in the hex view is off while a device operation runs; a burn that ends well saves the edits.
    void EditingFollowsOperation(bool wasBurning = false);

    // The handlers, called by Dispatch; a test may call one straight.
    void OnAboutBox();
    void OnReadToBuffer();
    void OnWriteFromBuffer();
    void OnCompareToBuffer();
    void OnTextToBin();
    void OnBinToText();
    void OnReScanSerialPorts();
    void OnOperationLog();
    void OnFastPace();
    void OnBurnChecks();
    void OnBurnFromBuffer();
    void OnReadDevice();
    void OnBlankCheck();
    void OnCompareDevice();
    void OnErase();
    void OnRunAddressCount();
    void OnRestartProgrammator();
    void OnStop();
    void OnListDifferences();
    void OnAutoProgram();
    void OnVerifiedRead();

private:
    ProgrammerSession& m_session;
    WindowInterface& m_ui;
    const UnsavedEditsCheck& m_unsavedEdits;
    CommandGate& m_gate;
    PaceHost& m_pace;
    Host& m_host;
};

} // namespace fenro
