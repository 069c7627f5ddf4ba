#pragma once

#include "ui/DifferenceTable.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace fenro {

// "Differences": the summary line, the table of addresses, "Save list…" and Close.
class DifferencesDialog : public QDialog {
    Q_OBJECT

public:
    // save: what "Save list…" does (the list's text goes to a file the user chooses).
    DifferencesDialog(QWidget* parent, const DifferenceTable& table, std::function<void()> save);

    QLabel* Summary() const { return m_summary; }
    QTableWidget* Table() const { return m_table; }
    QPushButton* SaveButton() const { return m_save; }
    QPushButton* CloseButton() const { return m_close; }

private:
    QLabel* m_summary;
    QTableWidget* m_table;
    QPushButton* m_save;
    QPushButton* m_close;
};

} // namespace fenro
