#include "app/DifferencesDialog.h"

#include "app/CoreTextTr.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace fenro {

DifferencesDialog::DifferencesDialog(QWidget* parent, const DifferenceTable& table,
                                     std::function<void()> save)
    : QDialog(parent), m_summary(new QLabel(TrCore(table.summary), this)),
      m_table(new QTableWidget(static_cast<int>(table.rows.size()), 4, this)),
      m_save(new QPushButton(QCoreApplication::translate("DifferencesDialog", "Save list…"), this)),
      m_close(new QPushButton(QCoreApplication::translate("DifferencesDialog", "Close"), this)) {
    setWindowTitle(QCoreApplication::translate("DifferencesDialog", "Differences"));
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setWordWrap(true);

    QStringList headers;
    for (const std::string& column : table.columns) {
        headers << TrCore(column);
    }
    m_table->setHorizontalHeaderLabels(headers);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The first column is the address; the others hold few distinct cells ("5A", "needs erase"), each
    // translated once.
    QHash<QString, QString> translated;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        for (std::size_t c = 0; c < 4; ++c) {
            const std::string& cell = table.rows[r].cells[c];
            QString text = QString::fromStdString(cell);
            if (c != 0) {
                auto known = translated.constFind(text);
                if (known == translated.constEnd()) {
                    known = translated.insert(text, TrCore(cell));
                }
                text = known.value();
            }
            m_table->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(text));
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
