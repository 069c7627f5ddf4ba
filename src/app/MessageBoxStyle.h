#pragma once

#include <QMessageBox>

namespace fenro {

// Maps the MB_* type of a message box to the Qt icon and buttons, and the button pressed back to
// IDOK / IDYES / IDNO.
class MessageBoxStyle {
public:
    static QMessageBox::Icon Icon(unsigned type);
    static QMessageBox::StandardButtons Buttons(unsigned type);
    // The button that closing the box (Escape, the close button) stands for.
    static QMessageBox::StandardButton EscapeButton(unsigned type);
    // A Yes/No box answers IDYES only for Yes; anything else there is IDNO. Other boxes answer IDOK.
    static int Answer(unsigned type, int clicked);
};

} // namespace fenro
