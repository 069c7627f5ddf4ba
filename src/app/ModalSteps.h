#pragma once

#include <QString>

#include <optional>

class QFileDialog;
class QMenu;
class QMessageBox;
class QPoint;

namespace fenro {

class AutoProgramDialog;
class CAboutDlg;
class DifferencesDialog;

// The window's steps that wait for the user or the clock, replaceable so tests never block: each returns
// what the user did.
class ModalSteps {
public:
    virtual ~ModalSteps() = default;

    virtual int RunMessageBox(QMessageBox& box);
    virtual std::optional<QString> RunFileDialog(QFileDialog& dialog);
    virtual void RunAboutBox(CAboutDlg& about);
    virtual void RunContextMenu(QMenu& menu, const QPoint& globalPos);
    virtual void RunDifferencesDialog(DifferencesDialog& dialog);
    virtual bool RunAutoProgramDialog(AutoProgramDialog& dialog); // true: OK
    // The blocking 10 ms sleep of the hello and the erase.
    virtual void Sleep10ms();
};

} // namespace fenro
