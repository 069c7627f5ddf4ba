#pragma once

#include "app/AutoProgramDialog.h"
#include "app/CAboutDlg.h"
#include "app/CFenroDlg.h"
#include "app/DifferencesDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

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

// The main window with its modal steps recorded and answered by the test, so nothing ever blocks.
// With realModals set, the real message box and file dialog run instead.
class TestDialog : public CFenroDlg {
public:
    struct ShownMessage {
        QString text;
        QString caption;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };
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

    explicit TestDialog(PortList ports = PortList("/nonexistent/sys/class/tty", ""))
        : CFenroDlg(std::move(ports)) {}

    bool realModals = false;
    std::deque<int>
        messageClicks; // a QMessageBox::StandardButton per box; the box's escape button when empty
    std::function<std::optional<QString>(QFileDialog&)> chooserAnswer;
    std::function<void()> whileMessageShown; // runs inside every message box
    std::function<void()> onSleep;           // runs before every blocking 10 ms sleep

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

    void Sleep10ms() override {
        if (onSleep) {
            onSleep();
        }
        CFenroDlg::Sleep10ms();
    }

protected:
    int RunMessageBox(QMessageBox& box) override {
        messages.push_back({box.text(), box.windowTitle(), box.icon(), box.standardButtons()});
        if (whileMessageShown) {
            whileMessageShown();
        }
        if (realModals) {
            return CFenroDlg::RunMessageBox(box);
        }
        if (messageClicks.empty()) {
            return box.standardButton(box.escapeButton());
        }
        const int click = messageClicks.front();
        messageClicks.pop_front();
        return click;
    }
    std::optional<QString> RunFileDialog(QFileDialog& dialog) override {
        choosers.push_back({dialog.acceptMode(), dialog.fileMode(), dialog.nameFilters(),
                            dialog.defaultSuffix(), dialog.directory().absolutePath(),
                            !dialog.testOption(QFileDialog::DontConfirmOverwrite),
                            !dialog.testOption(QFileDialog::DontUseNativeDialog), dialog.selectedFiles(),
                            dialog.selectedNameFilter()});
        if (realModals) {
            return CFenroDlg::RunFileDialog(dialog);
        }
        return chooserAnswer ? chooserAnswer(dialog) : std::nullopt;
    }
    void RunAboutBox(CAboutDlg& about) override {
        aboutBoxes.push_back({about.windowTitle(), about.TextLabel()->text(), about.OkButton()->text()});
    }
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
    bool RunAutoProgramDialog(AutoProgramDialog& dialog) override {
        return autoProgramAnswer ? autoProgramAnswer(dialog) : true;
    }
    void RunContextMenu(QMenu& menu, const QPoint&) override {
        QStringList texts;
        for (QAction* action : menu.actions()) {
            texts << action->text();
        }
        contextMenus.push_back(texts);
    }
};

// The menu bar's item with this command id, or nothing.
inline QAction* MenuAction(const CFenroDlg& dialog, int id) {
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
