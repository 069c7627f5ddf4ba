/*
 * Shows the operation log in a non-modal window. The constructor fills the text field with the
 * log's lines and registers a listener that appends each later line, and the destructor drops that
 * listener. Clear empties the log and refills the field, Save joins the lines and writes them
 * through the window interface, and each show scrolls to the newest line.
 */
#include "app/OperationLogWindow.h"

#include "files/WholeFileWrite.h"
#include "oplog/OperationLog.h"
#include "ui/WindowInterface.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include <span>
#include <string>

namespace fenro {

OperationLogWindow::OperationLogWindow(QWidget* parent, OperationLog& log, WindowInterface& ui)
    : QDialog(parent, Qt::Window), m_log(log), m_ui(ui), m_lines(new QPlainTextEdit(this)),
      m_save(new QPushButton(tr("Save…"), this)), m_clear(new QPushButton(tr("Clear"), this)) {
    setWindowTitle(tr("Operation log"));
    setModal(false);
    m_lines->setReadOnly(true);
    m_lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_lines->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_save, QDialogButtonBox::ActionRole);
    buttons->addButton(m_clear, QDialogButtonBox::ResetRole);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(tr("Close"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lines);
    layout->addWidget(buttons);
    resize(760, 320);

    connect(m_save, &QPushButton::clicked, this, &OperationLogWindow::OnSave);
    connect(m_clear, &QPushButton::clicked, this, &OperationLogWindow::OnClear);
    // Close only hides the window, so it keeps its text and its listener for the next show.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    // The listener captures this, so it has to be removed before the window goes, which the
    // destructor does.
    m_log.SetListener(
        [this](const std::string& line) { m_lines->appendPlainText(QString::fromStdString(line)); });
    Refill();
}

OperationLogWindow::~OperationLogWindow() {
    m_log.SetListener({});
}

void OperationLogWindow::Refill() {
    // Clearing first keeps lines from appearing twice when Refill runs again after Clear.
    m_lines->clear();
    for (const std::string& line : m_log.Lines()) {
        m_lines->appendPlainText(QString::fromStdString(line));
    }
}

void OperationLogWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event); // the text field has already brought its cursor into view by now
    ShowNewest();
}

void OperationLogWindow::ShowNewest() {
    // A cursor at the very end would pull the view to the right end of the last line, and every line
    // appended would take it along.
    QTextCursor cursor = m_lines->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock);
    m_lines->setTextCursor(cursor);
    m_lines->verticalScrollBar()->setValue(m_lines->verticalScrollBar()->maximum());
    m_lines->horizontalScrollBar()->setValue(0);
}

void OperationLogWindow::OnClear() {
    m_log.Clear();
    Refill();
}

void OperationLogWindow::OnSave() {
    const auto path =
        m_ui.ChooseFile({FileChooserRequest::Mode::Save, "Text Files (*.txt)|*.txt||", "*.txt"});
    // No path chosen, or the user declined to replace an existing file: nothing is written.
    if (!path) {
        return;
    }
    if (!WholeFileWrite::MayReplace(m_ui, *path)) {
        return;
    }
    std::string text;
    for (const std::string& line : m_log.Lines()) {
        // Each line ends in a newline, the last included, so three lines give three '\n'; an empty
        // log gives an empty text.
        text += line + '\n';
    }
    WholeFileWrite::Write(m_ui, *path,
                          std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace fenro
