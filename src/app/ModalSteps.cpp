/*
 * Default modal steps: each runs its dialog or menu with exec() and blocks until it closes, or
 * sleeps the thread; overrides replace them.
 */
#include "app/ModalSteps.h"

#include "app/AutoProgramDialog.h"
#include "app/CAboutDlg.h"
#include "app/DifferencesDialog.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

#include <chrono>
#include <thread>

namespace fenro {

int ModalSteps::RunMessageBox(QMessageBox& box) {
    return box.exec();
}

std::optional<QString> ModalSteps::RunFileDialog(QFileDialog& dialog) {
    // A rejected dialog, or an accepted one with no selection, yields nothing; otherwise only the
    // first selected path comes back.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) {
        return std::nullopt;
    }
    return files.first();
}

void ModalSteps::RunAboutBox(CAboutDlg& about) {
    about.exec();
}

void ModalSteps::RunContextMenu(QMenu& menu, const QPoint& globalPos) {
    menu.exec(globalPos);
}

void ModalSteps::RunDifferencesDialog(DifferencesDialog& dialog) {
    dialog.exec();
}

bool ModalSteps::RunAutoProgramDialog(AutoProgramDialog& dialog) {
    // Only Accepted counts as OK; closing the dialog any other way returns false.
    return dialog.exec() == QDialog::Accepted;
}

void ModalSteps::Sleep10ms() {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace fenro
