/*
 * Shows the Auto program steps as check boxes for one ROM type row. The caller runs the dialog
 * and, after OK, reads Steps(). Each box starts from AutoProgram::Defaults for the row, and Erase
 * and Check are greyed where the row does not allow them.
 */
#include "app/AutoProgramDialog.h"

#include "programmer/RomTypeTable.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace fenro {

AutoProgramDialog::AutoProgramDialog(QWidget* parent, int row)
    : QDialog(parent), m_erase(new QCheckBox(tr("Erase"), this)),
      m_check(new QCheckBox(tr("Check that the device can take the image"), this)),
      m_burn(new QCheckBox(tr("Burn"), this)), m_verify(new QCheckBox(tr("Verify"), this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(QCoreApplication::translate("CoreTexts", AutoProgram::kCaption));
    const AutoProgram::Steps defaults = AutoProgram::Defaults(row);
    m_erase->setEnabled(AutoProgram::CanErase(row));
    m_erase->setChecked(defaults.erase);
    m_check->setEnabled(AutoProgram::CanCheck(row));
    m_check->setChecked(defaults.check);
    // Burn is not among the returned steps: it is shown checked and greyed so it cannot be turned
    // off.
    m_burn->setChecked(true);
    m_burn->setEnabled(false); // the point of it all
    m_verify->setChecked(defaults.verify);

    // A row outside the table gives an empty device label instead of a table lookup.
    const std::string_view name = RomTypeTable::IsRow(row) ? RomTypeTable::Row(row).name : std::string_view();
    auto* device = new QLabel(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(device);
    layout->addWidget(m_erase);
    layout->addWidget(m_check);
    layout->addWidget(m_burn);
    layout->addWidget(m_verify);
    layout->addWidget(m_buttons);
}

// A greyed Erase or Check counts as off even if its default checked it; Verify is never greyed, so
// its check alone decides.
AutoProgram::Steps AutoProgramDialog::Steps() const {
    return {m_erase->isEnabled() && m_erase->isChecked(), m_check->isEnabled() && m_check->isChecked(),
            m_verify->isChecked()};
}

} // namespace fenro
