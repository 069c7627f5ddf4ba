#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace fenro {

// The About box: the icon, "Fenro, версия 1.0" and an "ОК" button. "ОК", Enter, Escape and its close
// button all end it; its result means nothing.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QLabel* IconLabel() const { return m_icon; }
    QLabel* TextLabel() const { return m_text; }
    QPushButton* OkButton() const { return m_ok; }

private:
    QLabel* m_icon;
    QLabel* m_text;
    QPushButton* m_ok;
};

} // namespace fenro
