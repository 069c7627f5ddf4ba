/*
 * Asks how an image is divided between two chips, and for the two files to split into or merge
 * from. Ask builds the dialog, runs it modally and returns a request only when it is accepted;
 * Value reads the selector index and both fields. Selector index 0 means nibbles and any other
 * index means bytes, which also sets the field labels. The action button stays disabled until both
 * file fields hold text.
 */
#include "app/SplitMergeDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fenro {

SplitMergeDialog::SplitMergeDialog(QWidget* parent, Mode mode)
    : QDialog(parent), m_mode(mode), m_kind(new QComboBox(this)), m_firstLabel(new QLabel(this)),
      m_secondLabel(new QLabel(this)), m_first(new QLineEdit(this)), m_second(new QLineEdit(this)) {
    // The commands' own captions, which their boxes share.
    setWindowTitle(
        QCoreApplication::translate("CoreTexts", mode == Mode::Split ? "Split image" : "Merge images"));
    m_kind->addItem(tr("Low and high nibbles (two 4-bit PROMs)"));
    m_kind->addItem(tr("Even and odd bytes (two chips on a 16-bit bus)"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Parts:"), this), 0, 0);
    grid->addWidget(m_kind, 0, 1, 1, 2);
    // Each file gets its label, field and browse button in one grid row. Any edit to either field
    // checks again that both are filled before the action button is enabled.
    const auto addFile = [this, grid](int row, QLabel* label, QLineEdit* field) {
        auto* browse = new QPushButton(tr("Browse…"), this);
        connect(browse, &QPushButton::clicked, this, [this, field] { Browse(field); });
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(browse, row, 2);
        connect(field, &QLineEdit::textChanged, this,
                [this] { m_ok->setEnabled(!m_first->text().isEmpty() && !m_second->text().isEmpty()); });
    };
    addFile(1, m_firstLabel, m_first);
    addFile(2, m_secondLabel, m_second);
    // Room for about 40 average characters. The second field shares the grid column, so it gets
    // the same width.
    m_first->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(mode == Mode::Split ? tr("Split") : tr("Merge"));
    m_ok->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &SplitMergeDialog::KindChanged);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Sets the labels for the starting selection, index 0, because the signal only fires on later
    // changes.
    KindChanged();
}

void SplitMergeDialog::KindChanged() {
    const bool nibbles = m_kind->currentIndex() == 0;
    m_firstLabel->setText(nibbles ? tr("&Low nibbles:") : tr("&Even bytes:"));
    m_secondLabel->setText(nibbles ? tr("&High nibbles:") : tr("&Odd bytes:"));
}

void SplitMergeDialog::Browse(QLineEdit* field) {
    const bool save = m_mode == Mode::Split;
    QFileDialog dialog(this,
                       save ? QCoreApplication::translate("CFenroDlg", "Save As")
                            : QCoreApplication::translate("CFenroDlg", "Open"),
                       field->text().isEmpty() ? QDir::currentPath() : field->text());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite); // the command asks its own question
    }
    dialog.setNameFilters(
        {tr("Binary Files (*.bin)"), tr("ROM Images (*.rom)"), tr("Intel HEX (*.hex)"), tr("All Files (*)")});
    // Cancel leaves the field as it was; otherwise the first selected path replaces its text.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        field->setText(dialog.selectedFiles().first());
    }
}

SplitMergeDialog::Request SplitMergeDialog::Value() const {
    return {m_kind->currentIndex() == 0 ? SplitKind::Nibbles : SplitKind::Bytes, m_first->text(),
            m_second->text()};
}

std::optional<SplitMergeDialog::Request> SplitMergeDialog::Ask(QWidget* parent, Mode mode) {
    SplitMergeDialog dialog(parent, mode);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Value();
}

} // namespace fenro
