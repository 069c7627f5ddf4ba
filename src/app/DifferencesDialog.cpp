/*
 * Builds the Differences dialog from a DifferenceTable. DifferenceTexts turns the table into the
 * summary, header and cell strings in the user's language. The dialog lays these out as a label, a
 * read-only table that selects whole rows, and two buttons. Save runs the callback it is given,
 * and Close accepts the dialog.
 */
#include "app/DifferencesDialog.h"

#include "app/CoreTextTr.h"
#include "hexedit/DifferenceTexts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace fenro {

namespace {

// The caption and button texts are translated in DifferenceTexts' own context.
QString Tr(const char* text) {
    return QCoreApplication::translate(DifferenceTexts::kContext, text);
}

} // namespace

DifferencesDialog::DifferencesDialog(QWidget* parent, const DifferenceTable& table,
                                     std::function<void()> save)
    : QDialog(parent), m_summary(new QLabel(this)),
      m_table(new QTableWidget(static_cast<int>(table.rows.size()), DifferenceTexts::kColumns, this)),
      m_save(new QPushButton(Tr(DifferenceTexts::kSave), this)),
      m_close(new QPushButton(Tr(DifferenceTexts::kClose), this)) {
    setWindowTitle(Tr(DifferenceTexts::kCaption));
    // The summary, headers and cells go through TrCore, so the core's texts come out in the user's
    // language.
    const DifferenceTexts texts(table, [](const std::string& text) { return TrCore(text).toStdString(); });
    m_summary->setText(QString::fromStdString(texts.Summary()));
    // Shown as plain text, so no character of the summary is read as markup.
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setWordWrap(true);

    QStringList headers;
    for (std::size_t c = 0; c < DifferenceTexts::kColumns; ++c) {
        headers << QString::fromStdString(texts.Header(c));
    }
    m_table->setHorizontalHeaderLabels(headers);
    m_table->verticalHeader()->hide();
    // Cells cannot be edited; the table only shows the list.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t r = 0; r < texts.Rows(); ++r) {
        for (std::size_t c = 0; c < DifferenceTexts::kColumns; ++c) {
            m_table->setItem(static_cast<int>(r), static_cast<int>(c),
                             new QTableWidgetItem(QString::fromStdString(texts.Cell(r, c))));
        }
    }
    m_table->resizeColumnsToContents();
    // Save stays greyed when the texts say the list may not be saved.
    m_save->setEnabled(texts.MaySave());
    m_close->setDefault(true);

    // The callback is moved into the lambda; an empty one makes the button do nothing.
    connect(m_save, &QPushButton::clicked, this, [save = std::move(save)] {
        if (save) {
            save();
        }
    });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    // A starting size in pixels; the layout fits the summary, the table and the buttons into it.
    resize(460, 360);
}

} // namespace fenro
