/*
 * Lays out the About box by hand: every rectangle is in dialog units, turned into pixels from the
 * dialog's font, and the frame is fixed at 170 by 62 units.
 */
#include "app/CAboutDlg.h"

#include "app/AppIcon.h"
#include "app/DialogUnits.h"

#include <QLabel>
#include <QPushButton>

namespace fenro {

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_icon(new QLabel(this)), m_text(new QLabel(QStringLiteral("Fenro, версия 1.0"), this)),
      m_ok(new QPushButton(QStringLiteral("ОК"), this)) {
    setWindowTitle(QStringLiteral("О проекте Fenro"));
    const DialogUnits units = DialogUnits::FromFont(font());

    const QRect iconRect = units.ToPixels(QRect(14, 14, 21, 20));
    m_icon->setGeometry(iconRect);
    // The icon is drawn at 32 pixels at the top left of its label, whatever size the label's
    // rectangle converts to.
    m_icon->setPixmap(AppIcon::Icon().pixmap(QSize(32, 32)));
    m_icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_text->setGeometry(units.ToPixels(QRect(42, 14, 114, 8)));
    m_text->setTextFormat(Qt::PlainText); // no mnemonic or markup in the text

    m_ok->setGeometry(units.ToPixels(QRect(113, 41, 50, 14)));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(units.ToPixelsX(170), units.ToPixelsY(62)); // a modal frame: not resizable
}

} // namespace fenro
