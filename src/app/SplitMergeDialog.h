#pragma once

#include "editing/ImageSplit.h"

#include <QDialog>
#include <QString>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fenro {

// "Split image…" and "Merge images…": how the image is shared between two chips and the two files.
class SplitMergeDialog : public QDialog {
    Q_OBJECT

public:
    enum class Mode { Split, Merge };
    struct Request {
        SplitKind kind = SplitKind::Nibbles;
        QString first;  // low nibbles or even bytes
        QString second; // high nibbles or odd bytes
    };

    SplitMergeDialog(QWidget* parent, Mode mode);
    Request Value() const;

    static std::optional<Request> Ask(QWidget* parent, Mode mode);

private:
    void KindChanged();
    void Browse(QLineEdit* field);

    Mode m_mode;
    QComboBox* m_kind;
    QLabel* m_firstLabel;
    QLabel* m_secondLabel;
    QLineEdit* m_first;
    QLineEdit* m_second;
    QPushButton* m_ok = nullptr;
};

} // namespace fenro
