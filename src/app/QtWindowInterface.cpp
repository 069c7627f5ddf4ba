/*
 * Carries out the window interface's requests on the main dialog's Qt controls. Status text and
 * progress go through the controls' paint throttle, which is flushed before a message box opens or
 * a buffer is shown, so the window shows the latest state underneath. Message boxes and the
 * differences dialog run through the modal steps inside KeepTicking, so the pace keeps the engine
 * ticking while they are open. The file chooser runs through the modal steps directly. SetEditor
 * must come before the buffer view is cleared or shown. StopRequested answers false until
 * SetStopSignal is called.
 */
#include "app/QtWindowInterface.h"

#include "app/CoreTextTr.h"
#include "app/DifferencesDialog.h"
#include "app/FileChooserFilter.h"
#include "app/HexEditor.h"
#include "app/HexViewModel.h"
#include "app/LastFilter.h"
#include "app/LastFolder.h"
#include "app/MessageBoxStyle.h"
#include "app/ModalSteps.h"
#include "app/PaintThrottle.h"
#include "app/QtCommandGate.h"
#include "app/QtPace.h"
#include "app/WindowControls.h"
#include "files/TextListFile.h"
#include "platform/StopSignal.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTableView>

#include <algorithm>
#include <cstdio>

namespace fenro {

QtWindowInterface::QtWindowInterface(QDialog& window, WindowControls& controls, ModalSteps& modals,
                                     QtCommandGate& gate, QtPace& pace)
    : m_window(window), m_controls(controls), m_modals(modals), m_gate(gate), m_pace(pace) {}

// Hands the modal to the pace, which runs it while the engine keeps ticking; MessageBox and
// ShowDifferences open their dialogs through here.
void QtWindowInterface::KeepTicking(const std::function<void()>& modal) {
    m_pace.KeepTicking(modal);
}

void QtWindowInterface::SetStatusText(const std::string& text) {
    m_controls.Paint().SetText(TrCore(text));
}

// Example: SetProgressRange(0, 0) becomes the range 0 to 1, so the bar is empty rather than busy;
// 0 to 100 stays as given.
void QtWindowInterface::SetProgressRange(int lower, int upper) {
    // An empty range would make QProgressBar show its busy animation; an empty bar is meant.
    m_controls.ProgressBar()->setRange(lower, std::max(upper, lower + 1));
}

void QtWindowInterface::SetProgressPos(int pos) {
    // QProgressBar ignores a position outside its range; like a Windows progress bar, take the nearest end.
    const QProgressBar& bar = *m_controls.ProgressBar();
    // Example: with the range 0 to 100, a position of 150 shows as 100 and -5 shows as 0. The
    // value goes through the throttle, and RepaintNow forces it out.
    m_controls.Paint().SetValue(std::clamp(pos, bar.minimum(), bar.maximum()));
}

// Flushes the throttled text and position first, then repaints both controls at once instead of
// waiting for the event loop.
void QtWindowInterface::RepaintNow() {
    m_controls.Paint().Flush();
    m_controls.StatusLine()->repaint();
    m_controls.ProgressBar()->repaint();
}

// Through MessageBoxStyle, the type bits choose the icon, the buttons, the escape button and the
// answer code. An empty caption falls back to the application name.
int QtWindowInterface::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
    QMessageBox box(MessageBoxStyle::Icon(type),
                    caption.empty() ? QCoreApplication::applicationName() : TrCore(caption), TrCore(text),
                    MessageBoxStyle::Buttons(type), &m_window);
    // Plain text, so characters in a message are never taken as markup.
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(MessageBoxStyle::EscapeButton(type));
    // Yes for a Yes/No box, Ok for any other button set.
    box.setDefaultButton((type & MB_BUTTONMASK) == MB_YESNO ? QMessageBox::Yes : QMessageBox::Ok);
    int clicked = 0;
    // Before the box blocks, the command gate is updated and pending paint is flushed, so the
    // controls behind it show the operation as ended.
    KeepTicking([&] {
        m_gate.Update(); // an ending's box: the operation is over
        m_controls.Paint().Flush();
        clicked = m_modals.RunMessageBox(box);
    });
    // Turns the clicked button back into the answer code the type expects.
    return MessageBoxStyle::Answer(type, clicked);
}

std::string QtWindowInterface::AppName() const {
    return QCoreApplication::applicationName().toStdString();
}

void QtWindowInterface::ClearBufferView() {
    m_controls.BufferModel()->Clear();
    // m_editor must already be set. It is told after the model is cleared, so it works on the
    // rebuilt rows.
    m_editor->ViewRebuilt();
    m_controls.BufferView()->viewport()->update();
}

void QtWindowInterface::ShowBuffer(std::span<const std::uint8_t> bytes) {
    m_controls.Paint().Flush();
    m_controls.BufferModel()->Show(bytes);
    m_editor->ViewRebuilt();
    // A newly shown buffer starts at its first row.
    m_controls.BufferView()->scrollToTop();
    m_controls.BufferView()->viewport()->update();
}

void QtWindowInterface::ShowDifferences(const DifferenceTable& table) {
    // The model only needs the addresses to highlight; the dialog gets the whole table.
    std::vector<std::uint16_t> addresses;
    addresses.reserve(table.rows.size());
    for (const DifferenceTable::Row& row : table.rows) {
        addresses.push_back(row.address);
    }
    m_controls.BufferModel()->Highlight(std::move(addresses));
    m_controls.BufferView()->viewport()->update();
    // The dialog's save action writes the table's text, captured here, through this interface.
    DifferencesDialog dialog(&m_window, table,
                             [this, text = table.Text()] { TextListFile::Save(*this, text); });
    KeepTicking([&] { m_modals.RunDifferencesDialog(dialog); });
}

int QtWindowInterface::RomTypeIndex() const {
    return m_controls.RomTypeIndex();
}

std::optional<std::string> QtWindowInterface::SelectedPortName() const {
    return m_controls.SelectedPortName();
}

// Open asks for an existing file and Save As accepts any name. Both start in the remembered
// folder.
std::optional<std::string> QtWindowInterface::ChooseFile(const FileChooserRequest& request) {
    const bool open = request.mode == FileChooserRequest::Mode::Open;
    QFileDialog dialog(&m_window,
                       open ? QCoreApplication::translate("CFenroDlg", "Open")
                            : QCoreApplication::translate("CFenroDlg", "Save As"),
                       LastFolder::Get());
    // Qt's own dialog on every desktop, so the suffix and overwrite rules below always hold.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!open) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite); // the command asks its own question
    }
    const QStringList filters = FileChooserFilter::ToNameFilters(request.filter) +
                                FileChooserFilter::ToNameFilters(request.moreFilters);
    dialog.setNameFilters(filters);
    // The filter last used, so the file just saved is listed; the first one the first time.
    const QString shown = LastFilter::Pick(filters);
    dialog.selectNameFilter(shown);
    // Example: when the first filter is shown, the request's default extension is used; when a
    // later filter such as Intel HEX was used last, its own suffix is used.
    dialog.setDefaultSuffix(filters.isEmpty() || shown == filters.first()
                                ? FileChooserFilter::DefaultSuffix(request.defaultExt)
                                : FileChooserFilter::SuffixOf(shown));
    if (!open) {
        // A name typed without an extension gets the one of the filter shown: "fw" under Intel HEX is fw.hex.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(FileChooserFilter::SuffixOf(filter));
        });
    }
    const std::optional<QString> chosen = m_modals.RunFileDialog(dialog);
    // Cancel and an empty choice both give no file, and nothing is remembered.
    if (!chosen || chosen->isEmpty()) {
        return std::nullopt;
    }
    LastFolder::Remember(*chosen);
    LastFilter::Remember(filters, dialog.selectedNameFilter(), *chosen);
    // The name is encoded for the file system, which is the form the logic's std::string paths
    // take.
    return QFile::encodeName(*chosen).toStdString();
}

void QtWindowInterface::Sleep10ms() {
    m_modals.Sleep10ms();
}

void QtWindowInterface::Note(const std::string& text) {
    // Notes go to standard error, translated and in the local 8-bit encoding, not to the window.
    std::fprintf(stderr, "%s\n", TrCore(text).toLocal8Bit().constData());
}

// False until SetStopSignal has been called.
bool QtWindowInterface::StopRequested() const {
    return m_stop != nullptr && m_stop->Requested();
}

} // namespace fenro
