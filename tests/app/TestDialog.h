/*
 * A test double for the main window that never blocks. TestModals overrides the modal steps
 * CFenroDlg goes through: message box, file dialog, About box, Differences dialog, Auto program
 * dialog, context menu and the 10 ms sleep. Each step is recorded into public vectors and answered
 * from test-set queues and callbacks. TestDialog inherits TestModals and hands itself to CFenroDlg
 * as its modal steps. It then offers short accessors that forward to the window's Menus, Controls,
 * HexView, Files, Host, Pace, Ui and Commands. MenuAction finds a menu item by command id, and
 * RunUntil pumps events until a condition holds.
 */
#pragma once

#include "app/AutoProgramDialog.h"
#include "app/CAboutDlg.h"
#include "app/CFenroDlg.h"
#include "app/DifferencesDialog.h"
#include "app/GivenFiles.h"
#include "app/HexViewParts.h"
#include "app/ModalSteps.h"
#include "app/QtCommandHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace fenro::test {

// The main window's modal steps recorded and answered by the test, so nothing ever blocks. With
// realModals set, the real message box and file dialog run instead.
class TestModals : public ModalSteps {
public:
    // Recorded before the box is answered, so an entry exists whether or not realModals is set.
    struct ShownMessage {
        QString text;
        QString caption;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };
    // Captured as the dialog is configured when shown. confirmsOverwrite and native are the
    // negations of the DontConfirmOverwrite and DontUseNativeDialog options, and preselected is
    // what the dialog had selected before any answer.
    struct ShownChooser {
        QFileDialog::AcceptMode acceptMode;
        QFileDialog::FileMode fileMode;
        QStringList nameFilters;
        QString defaultSuffix;
        QString directory;
        bool confirmsOverwrite;
        bool native;
        QStringList preselected;
        QString selectedFilter;
    };

    // Switches only message boxes and file dialogs to the base ModalSteps behaviour, and both are
    // still recorded first. The About, Differences, Auto program and context menu steps stay
    // simulated either way.
    bool realModals = false;
    std::deque<int>
        messageClicks; // a QMessageBox::StandardButton per box; the box's escape button when empty
    // When unset, RunFileDialog returns nullopt. The callback gets the live dialog, so it can
    // inspect it before choosing a path.
    std::function<std::optional<QString>(QFileDialog&)> chooserAnswer;
    std::function<void()> whileMessageShown; // runs inside every message box
    std::function<void()> onSleep;           // runs before every blocking 10 ms sleep

    // Logs in call order, appended by the overrides below. Nothing clears them during a window's
    // life, so tests compare sizes before and after an action.
    std::vector<ShownMessage> messages;
    std::vector<ShownChooser> choosers;
    std::vector<QStringList> contextMenus;
    std::vector<QStringList> aboutBoxes; // caption, texts, button
    // Every Differences dialog: its caption, summary and table, one QStringList a row (header first).
    struct ShownDifferences {
        QString caption;
        QString summary;
        std::vector<QStringList> rows;
    };
    std::vector<ShownDifferences> differences;
    std::function<void(DifferencesDialog&)> whileDifferencesShown; // e.g. clicks "Save list…"
    // Answers the Auto program dialog (sets its boxes); OK when it returns true. Unset: OK as it opens.
    std::function<bool(AutoProgramDialog&)> autoProgramAnswer;

    // onSleep runs before the real sleep, so a test can feed a reply while a command waits.
    // SelectorTest's Connect, for example, writes an acknowledgement byte into the pseudo-terminal
    // here.
    void Sleep10ms() override {
        if (onSleep) {
            onSleep();
        }
        ModalSteps::Sleep10ms();
    }

protected:
    // whileMessageShown runs after recording and before any answer. The answer then comes from one
    // of three sources, in order: the real box when realModals is set, the next queued click, or
    // the box's escape button mapped to its standard button when the queue is empty.
    int RunMessageBox(QMessageBox& box) override {
        messages.push_back({box.text(), box.windowTitle(), box.icon(), box.standardButtons()});
        if (whileMessageShown) {
            whileMessageShown();
        }
        if (realModals) {
            return ModalSteps::RunMessageBox(box);
        }
        if (messageClicks.empty()) {
            return box.standardButton(box.escapeButton());
        }
        const int click = messageClicks.front();
        messageClicks.pop_front();
        return click;
    }
    // The nine recorded fields are read in the order of ShownChooser's members, so the two must
    // stay aligned.
    std::optional<QString> RunFileDialog(QFileDialog& dialog) override {
        choosers.push_back({dialog.acceptMode(), dialog.fileMode(), dialog.nameFilters(),
                            dialog.defaultSuffix(), dialog.directory().absolutePath(),
                            !dialog.testOption(QFileDialog::DontConfirmOverwrite),
                            !dialog.testOption(QFileDialog::DontUseNativeDialog), dialog.selectedFiles(),
                            dialog.selectedNameFilter()});
        if (realModals) {
            return ModalSteps::RunFileDialog(dialog);
        }
        return chooserAnswer ? chooserAnswer(dialog) : std::nullopt;
    }
    // The About box is never executed. Only its caption, label text and button text are kept, in
    // that order.
    void RunAboutBox(CAboutDlg& about) override {
        aboutBoxes.push_back({about.windowTitle(), about.TextLabel()->text(), about.OkButton()->text()});
    }
    // Reads the table the window filled, first the horizontal header texts and then every cell row
    // by row. It expects every header item and cell to be set. The record is appended before
    // whileDifferencesShown runs, so a callback that saves or closes the dialog cannot change what
    // was captured.
    void RunDifferencesDialog(DifferencesDialog& dialog) override {
        ShownDifferences shown{dialog.windowTitle(), dialog.Summary()->text(), {}};
        QTableWidget& table = *dialog.Table();
        QStringList header;
        for (int c = 0; c < table.columnCount(); ++c) {
            header << table.horizontalHeaderItem(c)->text();
        }
        shown.rows.push_back(header);
        for (int r = 0; r < table.rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < table.columnCount(); ++c) {
                row << table.item(r, c)->text();
            }
            shown.rows.push_back(row);
        }
        differences.push_back(shown);
        if (whileDifferencesShown) {
            whileDifferencesShown(dialog);
        }
    }
    // With no callback the dialog counts as accepted with its opening boxes, so a command proceeds
    // with the row's default steps.
    bool RunAutoProgramDialog(AutoProgramDialog& dialog) override {
        return autoProgramAnswer ? autoProgramAnswer(dialog) : true;
    }
    // The menu is never shown. Only its action texts are recorded, so a test compares items by
    // text and order.
    void RunContextMenu(QMenu& menu, const QPoint&) override {
        QStringList texts;
        for (QAction* action : menu.actions()) {
            texts << action->text();
        }
        contextMenus.push_back(texts);
    }
};

// The main window with the test's modal steps, and short ways to the parts the tests look at.
class TestDialog : public TestModals, public CFenroDlg {
public:
    // By default the port list points at a nonexistent sysfs directory and gets an empty list
    // string. TestModals is the first base, so it is fully constructed before CFenroDlg's
    // constructor receives the pointer to it.
    explicit TestDialog(PortList ports = PortList("/nonexistent/sys/class/tty", ""))
        : CFenroDlg(std::move(ports), static_cast<TestModals*>(this)) {}

    // The controls.
    QMenuBar* MenuBar() const { return Menus().Bar(); }
    QMenu* ContextMenu() const { return Menus().ContextMenu(); }
    const std::vector<QAction*>& SequenceActions() const { return Menus().SequenceActions(); }
    QPushButton* OkButton() const { return Controls().OkButton(); }
    QPushButton* CancelButton() const { return Controls().CancelButton(); }
    QComboBox* PortSelector() const { return Controls().PortSelector(); }
    QComboBox* RomTypeSelector() const { return Controls().RomTypeSelector(); }
    QTableView* BufferView() const { return Controls().BufferView(); }
    HexViewModel* BufferModel() const { return Controls().BufferModel(); }
    QLabel* StatusLine() const { return Controls().StatusLine(); }
    QProgressBar* ProgressBar() const { return Controls().ProgressBar(); }
    const std::vector<QGroupBox*>& GroupBoxes() const { return Controls().GroupBoxes(); }
    const std::vector<WindowControls::TemplateControl>& TemplateControls() const {
        return Controls().TemplateControls();
    }
    const DialogUnits& Units() const { return Controls().Units(); }
    int ClientTop() const { return Controls().ClientTop(); }
    HexViewMenu* BufferMenu() const { return HexView().Menu(); }
    HexEditor* BufferEditor() const { return HexView().Editor(); }
    ImageSplitCommands* ImageSplit() const { return HexView().ImageSplit(); }
    DifferenceMarks* Marks() const { return HexView().Marks(); }
    RecentFiles& Recent() const { return Files().Recent(); }
    OperationLogWindow* LogWindow() const { return Host().LogWindow(); }
    QAction* RecentFilesAction() const { return Menus().Action(ID_FILE_RECENT_FILES); }
    QAction* OperationLogAction() const { return Menus().Action(ID_TOOLS_OPERATION_LOG); }
    QAction* FastPaceAction() const { return Menus().Action(ID_TOOLS_FAST_PACE); }
    QAction* CheckBeforeBurningAction() const { return Menus().Action(ID_TOOLS_CHECK_BEFORE_BURNING); }
    QAction* VerifyAfterBurningAction() const { return Menus().Action(ID_TOOLS_VERIFY_AFTER_BURNING); }

    // The pace.
    const QTimer& Timer() { return Pace().Timer(); }
    bool FastPaceActive() { return Pace().Host().FastActive(); }
    // Runs one pace tick directly, without waiting for the timer to fire.
    void OnTimer() { Pace().Host().Tick(); }

    // The window interface.
    void SetStatusText(const std::string& text) { Ui().SetStatusText(text); }
    void SetProgressRange(int lower, int upper) { Ui().SetProgressRange(lower, upper); }
    void SetProgressPos(int pos) { Ui().SetProgressPos(pos); }
    void RepaintNow() { Ui().RepaintNow(); }
    // type takes MB_ flags such as MB_YESNO | MB_ICONQUESTION, and the result is an ID value such
    // as IDNO.
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) {
        return Ui().MessageBox(text, caption, type);
    }
    std::string AppName() { return Ui().AppName(); }
    void ClearBufferView() { Ui().ClearBufferView(); }
    void ShowBuffer(std::span<const std::uint8_t> bytes) { Ui().ShowBuffer(bytes); }
    void ShowDifferences(const DifferenceTable& table) { Ui().ShowDifferences(table); }
    int RomTypeIndex() { return Ui().RomTypeIndex(); }
    std::optional<std::string> SelectedPortName() { return Ui().SelectedPortName(); }
    std::optional<std::string> ChooseFile(const FileChooserRequest& request) {
        return Ui().ChooseFile(request);
    }
    bool StopRequested() { return Ui().StopRequested(); }

    // The commands, as their menu items give them, without the gate.
    void OnReadToBuffer() { Commands().OnReadToBuffer(); }
    void OnWriteFromBuffer() { Commands().OnWriteFromBuffer(); }
    void OnTextToBin() { Commands().OnTextToBin(); }
    void OnBinToText() { Commands().OnBinToText(); }
    void OnReScanSerialPorts() { Commands().OnReScanSerialPorts(); }
    void OnReadDevice() { Commands().OnReadDevice(); }
    void OnBlankCheck() { Commands().OnBlankCheck(); }
    void OnAutoProgram() { Commands().OnAutoProgram(); }
    void OnOperationLog() { Commands().OnOperationLog(); }
    void ReadGivenFile(const QString& path) { Files().Read(path); }
    void DropFiles(const QMimeData& dropped) { Files().Drop(dropped); }
};

// The menu bar's item with this command id, or nothing.
inline QAction* MenuAction(const TestDialog& dialog, int id) {
    // Searches one level deep, through each top-level action's submenu, matching the command id
    // stored in the item's data. Top-level actions without a menu are skipped, nested submenus are
    // not searched, and the first match wins.
    for (QAction* popup : dialog.MenuBar()->actions()) {
        for (QAction* item : popup->menu() != nullptr ? popup->menu()->actions() : QList<QAction*>()) {
            if (item->data().toInt() == id) {
                return item;
            }
        }
    }
    return nullptr;
}

// Runs the event loop (and so the window's timer) until done() holds; false after the deadline.
inline bool RunUntil(const std::function<bool()>& done, int deadlineMs) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > deadlineMs) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace fenro::test
