#pragma once

#include "app/SplitMergeDialog.h"
#include "commands/SplitMergeCommands.h"

#include <QObject>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace fenro {

class HexViewModel;
class ProgrammerSession;
class UnsavedEditsCheck;
class WindowInterface;

// Tools "Split image…" and "Merge images…" in the Qt window: their items and the dialog that asks for
// the files (SplitMergeCommands does the rest).
class ImageSplitCommands : public QObject {
    Q_OBJECT

public:
    using Prompt = std::function<std::optional<SplitMergeDialog::Request>(SplitMergeDialog::Mode)>;
    struct Parts {
        WindowInterface& ui;
        ProgrammerSession& session;
        HexViewModel& model;
        const UnsavedEditsCheck& unsavedEdits;
        std::function<void(std::size_t)> saved; // the first bytes of the buffer are in files now
        // False while a device operation runs: both commands are refused then (their items are greyed).
        std::function<bool()> mayRun;
    };

    ImageSplitCommands(QWidget& window, QMenu& tools, Parts parts);

    // The dialog that asks for the files; unset, SplitMergeDialog.
    void SetPrompt(Prompt prompt) { m_prompt = std::move(prompt); }
    QAction* SplitAction() const { return m_split; }
    QAction* MergeAction() const { return m_merge; }

    void Split();
    void Merge();

private:
    std::optional<SplitMergeCommands::Request> Ask(SplitMergeCommands::Mode mode);

    QWidget& m_window;
    SplitMergeCommands m_commands;
    Prompt m_prompt;
    QAction* m_split;
    QAction* m_merge;
};

} // namespace fenro
