#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace fenro {

class OperationLog;
class WindowInterface;

// Tools > "Operation log…": this run's lines of the operation log, following each new one, with "Save…"
// (a text file, through the window's chooser and its overwrite question) and "Clear". Not modal. It opens
// on the newest line, scrolled to the left, where each line starts with its time.
class OperationLogWindow : public QDialog {
    Q_OBJECT

public:
    OperationLogWindow(QWidget* parent, OperationLog& log, WindowInterface& ui);
    ~OperationLogWindow() override;

    QPlainTextEdit* Lines() const { return m_lines; }
    QPushButton* SaveButton() const { return m_save; }
    QPushButton* ClearButton() const { return m_clear; }

    void OnSave();
    void OnClear();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refill();
    void ShowNewest();

    OperationLog& m_log;
    WindowInterface& m_ui;
    QPlainTextEdit* m_lines;
    QPushButton* m_save;
    QPushButton* m_clear;
};

} // namespace fenro
