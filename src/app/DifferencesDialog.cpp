#include "app/DifferencesDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace fenro {

DifferencesDialog::DifferencesDialog(QWidget* parent, const DifferenceTable& table,
                                     std::function<void()> save)
    : QDialog(parent), m_summary(new QLabel(QString::fromStdString(table.summary), this)),
      m_table(new QTableWidget(static_cast<int>(table.rows.size()), 4, this)),
      m_save(new QPushButton(QStringLiteral("Save list…"), this)),
      m_close(new QPushButton(QStringLiteral("Close"), this)) {
    setWindowTitle(QStringLiteral("Differences"));
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setWordWrap(true);

    QStringList headers;
    for (const std::string& column : table.columns) {
        headers << QString::fromStdString(column);
    }
    m_table->setHorizontalHeaderLabels(headers);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        for (std::size_t c = 0; c < 4; ++c) {
            m_table->setItem(static_cast<int>(r), static_cast<int>(c),
                             new QTableWidgetItem(QString::fromStdString(table.rows[r].cells[c])));
        }
    }
    m_table->resizeColumnsToContents();
    m_save->setEnabled(!table.rows.empty());
    m_close->setDefault(true);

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
    resize(460, 360);
}

} // namespace fenro
