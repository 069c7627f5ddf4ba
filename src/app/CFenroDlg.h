#pragma once

#include "app/CommandGate.h"
#include "app/DialogUnits.h"
#include "app/FastPaceRunner.h"
#include "app/TemplateLayout.h"
#include "session/UnsavedEditsCheck.h"
#include "oplog/OperationLog.h"
#include "session/ProgrammerSession.h"
#include "serial/PortList.h"
#include "ui/WindowInterface.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QMessageBox;
class QMimeData;
class QProgressBar;
class QSocketNotifier;
class QPushButton;
class QTableView;

namespace fenro {

class AutoProgramDialog;
class CAboutDlg;
class HexEditor;
class DifferenceMarks;
class DifferencesDialog;
class HexViewMenu;
class ImageSplitCommands;
class HexViewModel;
class OperationLogWindow;
class PaintThrottle;
class RecentFiles;
class StopSignal;

// The main window: menu bar, port and ROM type selectors, the hex view of the image buffer, the status
// line and the progress bar, laid out at the positions given in dialog units; a larger window gives the
// hex view the room. It owns the programmer
// session; every menu command is one call there, and every timer tick goes to its engine. It ends only
// by being closed; "ОК", "Отмена", Enter and Escape do nothing.
class CFenroDlg : public QDialog, public WindowInterface {
    Q_OBJECT

public:
    // Command ids of the menu items, carried by each QAction as its data.
    enum Command : int {
        ID_FILE_READ_TO_BUFFER = 32771,
        ID_FILE_WRITE_FROM_BUFFER = 32772,
        ID_FILE_COMPARE_TO_BUFFER = 32773,
        ID_TOOLS_TEXT_TO_BIN = 32774,
        ID_TOOLS_BIN_TO_TEXT = 32775,
        ID_DEVICE_BURN_FROM_BUFFER = 32778,
        ID_DEVICE_READ_TO_BUFFER = 32779,
        ID_DEVICE_BLANK_CHECK = 32780,
        ID_DEVICE_COMPARE_TO_BUFFER = 32781,
        ID_DEVICE_ERASE = 32782,
        ID_TOOLS_RESCAN_SERIAL_PORTS = 32783,
        ID_DEVICE_RUN_ADDRESS_COUNT = 32784,
        ID_DEVICE_RESTART_PROGRAMMATOR = 32785,
        ID_DEVICE_STOP = 32786, // below the Device items, after a separator
        // Below the original Device items, after a separator.
        ID_DEVICE_LIST_DIFFERENCES = 32801,
        ID_DEVICE_AUTO_PROGRAM = 32802,
        ID_DEVICE_VERIFIED_READ = 32803,
    };
    static constexpr int kTimerPeriodMs = 10;

    // The ports come from the system unless a test passes its own list.
    explicit CFenroDlg(PortList ports = PortList());
    ~CFenroDlg() override;

    // Runs the window modally; returns when it has been closed.
    int DoModal();

    // --- WindowInterface ---
    void SetStatusText(const std::string& text) override;
    void SetProgressRange(int lower, int upper) override;
    void SetProgressPos(int pos) override;
    void RepaintNow() override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    std::string AppName() const override;
    void ClearBufferView() override;
    void ShowBuffer(std::span<const std::uint8_t> bytes) override;
    int RomTypeIndex() const override;
    std::optional<std::string> SelectedPortName() const override;
    std::optional<std::string> ChooseFile(const FileChooserRequest& request) override;
    void Sleep10ms() override;
    bool StopRequested() const override;
    void ShowDifferences(const DifferenceTable& table) override;
    void Note(const std::string& text) override;

    // Ctrl+C, SIGTERM and SIGHUP close the window as its close button does (OnStopSignal), after ending
    // any message box or file chooser open at the time.
    void WatchStopSignal(const StopSignal& stop);

    // Message and command handlers.
    void OnTimer();
    void OnClose();
    void OnStopSignal();
    void OnOK() {}     // "ОК" and Enter: nothing
    void OnCancel() {} // "Отмена" and Escape: nothing
    void OnAboutBox(); // the context menu's "&О проекте Fenro..."
    void OnReadToBuffer();
    void OnWriteFromBuffer();
    void OnCompareToBuffer();
    void OnTextToBin();
    void OnBinToText();
    void OnReScanSerialPorts();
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
    void OnPortSelEndOk();
    void FillPortSelector();

    // Additions below the original menu items.
    void OnOperationLog(); // Tools > "Operation log…"
    void OnFastPace();     // Tools > "Fast pace", checkable
    // Tools > "Check before burning" and "Verify after burning", checkable: what Burn from Buffer adds.
    void OnBurnChecks();
    // File > Read to Buffer of a recent or dropped file. A gone file leaves the recent files.
    void ReadGivenFile(const QString& path);
    // One file dropped onto the window is read; several files or a folder get a box that says so.
    void DropFiles(const QMimeData& dropped);
    // Asked before a recent or dropped file replaces the buffer; the unsaved-edits question goes here.
    bool MayReplaceBuffer() { return m_unsavedEdits.MayDiscard(); }

    // The controls, for the session's callers and the tests.
    QMenuBar* MenuBar() const { return m_menuBar; }
    QMenu* ContextMenu() const { return m_contextMenu; }
    // "List differences…", "Auto program…", "Verified read": device commands to disable while one runs.
    const std::vector<QAction*>& SequenceActions() const { return m_sequenceActions; }
    DifferenceMarks* Marks() const { return m_differenceMarks; }
    QPushButton* OkButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QComboBox* PortSelector() const { return m_portSelector; }
    QComboBox* RomTypeSelector() const { return m_romTypeSelector; }
    QTableView* BufferView() const { return m_bufferView; }
    HexViewModel* BufferModel() const { return m_bufferModel; }
    HexViewMenu* BufferMenu() const { return m_bufferMenu; }
    HexEditor* BufferEditor() const { return m_bufferEditor; }
    ImageSplitCommands* ImageSplit() const { return m_imageSplit; }
    // Asked before a command rebuilds or empties the hex view while it holds unsaved edits.
    const UnsavedEditsCheck& UnsavedEdits() const { return m_unsavedEdits; }
    QLabel* StatusLine() const { return m_statusLine; }
    QProgressBar* ProgressBar() const { return m_progressBar; }
    const std::vector<QGroupBox*>& GroupBoxes() const { return m_groupBoxes; }
    // The controls in template (tab) order, with their template rectangles in dialog units.
    struct TemplateControl {
        QWidget* widget;
        QRect dialogUnits;
    };
    const std::vector<TemplateControl>& TemplateControls() const { return m_templateControls; }
    const DialogUnits& Units() const { return m_units; }
    // Top of the client area below the menu bar: the origin of the template positions.
    int ClientTop() const;
    const QTimer& Timer() const { return m_timer; }
    ProgrammerSession& Session() { return m_session; }
    // Greys what must wait while a device operation runs; later commands register here.
    CommandGate& Gate() { return m_gate; }
    OperationLog& Log() { return m_log; }
    RecentFiles& Recent() const { return *m_recentFiles; }
    OperationLogWindow* LogWindow() const { return m_logWindow; }
    // The additions' menu entries, for whatever disables commands while a device operation runs. A drop is
    // taken only while no operation runs, as File > "Read to Buffer".
    QAction* RecentFilesAction() const { return m_recentFilesAction; }
    QAction* OperationLogAction() const { return m_operationLogAction; }
    QAction* FastPaceAction() const { return m_fastPaceAction; }
    QAction* CheckBeforeBurningAction() const { return m_checkBeforeBurningAction; }
    QAction* VerifyAfterBurningAction() const { return m_verifyAfterBurningAction; }
    // An operation is being driven at the fast pace.
    bool FastPaceActive() const { return m_fastPace.Active(); }

    // The controls' dialog-unit layout and the menu, as the window is built from them.
    struct MenuItemSpec {
        const char* popup;
        const char* text;
        int id;
        void (CFenroDlg::*handler)();
    };
    static const std::vector<MenuItemSpec>& MenuItems();

public slots:
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Modal steps, replaceable so tests never block: each returns what the user did.
    virtual int RunMessageBox(QMessageBox& box);
    virtual std::optional<QString> RunFileDialog(QFileDialog& dialog);
    virtual void RunAboutBox(CAboutDlg& about);
    virtual void RunContextMenu(QMenu& menu, const QPoint& globalPos);
    virtual void RunDifferencesDialog(DifferencesDialog& dialog);
    virtual bool RunAutoProgramDialog(AutoProgramDialog& dialog); // true: OK

private:
    void CreateMenu();
    void AddMenuAdditions(QMenu& file, QMenu& tools);
    void AddBurnChecks(QMenu& tools);
    void CommandEnded(const CommandRecord& record);
    void AddSequenceCommands(QMenu& device);
    // A modal dialog opened from inside a tick keeps the engine ticking underneath, as a message box does.
    void KeepTicking(const std::function<void()>& modal);
    // After a device command has started its operation: with Fast pace on, the operation goes at the
    // board's own pace instead of the 10 ms tick.
    void StartedOperation();
    void CreateControls();
    // A command from the menu: runs the handler if the gate allows its kind now, then updates the gate.
    void Dispatch(CommandGate::Kind kind, void (CFenroDlg::*handler)());
    void OnInitDialog();
    void ListPorts();
    // Editing in the hex view is off while a device operation runs; a burn that ends well saves the edits.
    void EditingFollowsOperation(bool wasBurning = false);
    void Place(QWidget* widget, const QRect& du, bool fixedHeight = true,
               TemplateLayout::Anchor anchor = TemplateLayout::Anchor::Fixed);
    static int SelectedIndex(const QComboBox& selector);
    bool HasUnsavedEdits() const;
    // Closing while an operation runs: true when the user chose "Stop and close" and the operation has
    // been stopped as Device > "Stop" stops it; false keeps the window and the operation.
    bool MayStopToClose();

    DialogUnits m_units;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_contextMenu = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QTableView* m_bufferView = nullptr;
    HexViewModel* m_bufferModel = nullptr;
    HexViewMenu* m_bufferMenu = nullptr; // the hex view's context menu
    HexEditor* m_bufferEditor = nullptr;
    ImageSplitCommands* m_imageSplit = nullptr;
    UnsavedEditsCheck m_unsavedEdits{*this, [this] { return HasUnsavedEdits(); }};
    DifferenceMarks* m_differenceMarks = nullptr;
    std::vector<QAction*> m_sequenceActions;
    QComboBox* m_portSelector = nullptr;
    QComboBox* m_romTypeSelector = nullptr;
    QLabel* m_statusLine = nullptr;
    QProgressBar* m_progressBar = nullptr;
    std::vector<QGroupBox*> m_groupBoxes;
    std::vector<TemplateControl> m_templateControls;
    TemplateLayout m_layout; // a larger window gives the hex view more rows
    QTimer m_timer;
    // Qt does not deliver a timer's tick while that same timer's handler runs a nested event loop, so a
    // message box shown from inside a tick gets this stand-in to keep the engine ticking underneath.
    QTimer m_nestedTimer;
    int m_tickDepth = 0;
    const StopSignal* m_stop = nullptr;
    QSocketNotifier* m_stopNotifier = nullptr;
    RecentFiles* m_recentFiles = nullptr;
    QAction* m_recentFilesAction = nullptr;
    QAction* m_operationLogAction = nullptr;
    QAction* m_fastPaceAction = nullptr;
    QAction* m_checkBeforeBurningAction = nullptr;
    QAction* m_verifyAfterBurningAction = nullptr;
    PaintThrottle* m_paint = nullptr;
    OperationLogWindow* m_logWindow = nullptr;
    OperationLog m_log; // outlives the session, which reports to it
    ProgrammerSession m_session;
    FastPaceRunner m_fastPace;      // after the session: it holds the session's reader while it drives
    bool m_fastPaceBurning = false; // the operation the fast pace drives is a burn
    CommandGate m_gate;
};

} // namespace fenro
