#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;
class QRadioButton;

namespace fenro {

// "Find": a hex byte sequence ("5A A5", "0x5A,0xA5") or a text to look for in the shown bytes.
class FindDialog : public QDialog {
    Q_OBJECT

public:
    struct Query {
        QString text;
        bool hex = true;
    };

    FindDialog(QWidget* parent, const Query& last);
    Query Value() const;

    // Runs the dialog; nothing when it is cancelled or left empty.
    static std::optional<Query> Ask(QWidget* parent, const Query& last);

private:
    QLineEdit* m_text;
    QRadioButton* m_hex;
};

} // namespace fenro
