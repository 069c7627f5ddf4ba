/*
 * A modal find prompt: a text field and a Hex / Text choice start from the last query, and Ask
 * runs the dialog and returns the query entered.
 */
#include "app/FindDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fenro {

FindDialog::FindDialog(QWidget* parent, const Query& last)
    : QDialog(parent), m_text(new QLineEdit(last.text, this)),
      m_hex(new QRadioButton(QCoreApplication::translate("FindDialog", "&Hex bytes"), this)) {
    // The title is translated in the CoreTexts context, so it shares its translation with the
    // core's "Find".
    setWindowTitle(QCoreApplication::translate("CoreTexts", "Find"));
    auto* asText = new QRadioButton(QCoreApplication::translate("FindDialog", "&Text"), this);
    (last.hex ? m_hex : asText)->setChecked(true);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(m_hex);
    kinds->addWidget(asText);
    kinds->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("FindDialog", "&Find:"), m_text);
    // The empty label keeps the row of kinds lined up under the field.
    form->addRow(QString(), kinds);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("FindDialog", "Find"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The last text starts selected, so typing replaces it.
    m_text->selectAll();
}

FindDialog::Query FindDialog::Value() const {
    // hex is true only while the Hex button is checked; otherwise the query is a text.
    return {m_text->text(), m_hex->isChecked()};
}

std::optional<FindDialog::Query> FindDialog::Ask(QWidget* parent, const Query& last) {
    FindDialog dialog(parent, last);
    // Empty text counts as a cancel, so a caller never gets an empty query.
    if (dialog.exec() != QDialog::Accepted || dialog.Value().text.isEmpty()) {
        return std::nullopt;
    }
    return dialog.Value();
}

} // namespace fenro
