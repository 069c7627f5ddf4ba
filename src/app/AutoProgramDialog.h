#pragma once

#include "programmer/AutoProgram.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;

namespace fenro {

// "Auto program": the steps as check boxes, for the selected type. OK is the one confirmation of the
// erase and the burn; Cancel does nothing.
class AutoProgramDialog : public QDialog {
    Q_OBJECT

public:
    AutoProgramDialog(QWidget* parent, int row);

    AutoProgram::Steps Steps() const;

    QCheckBox* EraseBox() const { return m_erase; }
    QCheckBox* CheckBox() const { return m_check; }
    QCheckBox* BurnBox() const { return m_burn; }
    QCheckBox* VerifyBox() const { return m_verify; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

private:
    QCheckBox* m_erase;
    QCheckBox* m_check;
    QCheckBox* m_burn;
    QCheckBox* m_verify;
    QDialogButtonBox* m_buttons;
};

} // namespace fenro
