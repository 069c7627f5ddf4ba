/*
 * Translates MB_* type bits into a Qt icon and buttons, and the clicked button back into an ID*
 * answer; only the bits under the icon and button masks are read.
 */
#include "app/MessageBoxStyle.h"

#include "ui/WindowInterface.h"

namespace fenro {

QMessageBox::Icon MessageBoxStyle::Icon(unsigned type) {
    // Any icon value but these four gives no icon.
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons MessageBoxStyle::Buttons(unsigned type) {
    // Every button value but MB_YESNO falls back to a single OK.
    if ((type & MB_BUTTONMASK) == MB_YESNO) {
        return QMessageBox::Yes | QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton MessageBoxStyle::EscapeButton(unsigned type) {
    return (type & MB_BUTTONMASK) == MB_YESNO ? QMessageBox::No : QMessageBox::Ok;
}

int MessageBoxStyle::Answer(unsigned type, int clicked) {
    if ((type & MB_BUTTONMASK) == MB_YESNO) {
        return clicked == QMessageBox::Yes ? IDYES : IDNO;
    }
    return IDOK;
}

} // namespace fenro
