/*
 * Maps a menu command id to its shortcut with a single switch, so the menus and the shortcuts take
 * their keys from one place.
 */
#include "app/CommandKeys.h"

#include "app/CFenroDlg.h"

namespace fenro {

QKeySequence CommandKeys::For(int commandId) {
    switch (commandId) {
    case CFenroDlg::ID_DEVICE_READ_TO_BUFFER:
        return QKeySequence(Qt::CTRL | Qt::Key_R);
    case CFenroDlg::ID_DEVICE_BURN_FROM_BUFFER:
        return QKeySequence(Qt::CTRL | Qt::Key_B);
    case CFenroDlg::ID_DEVICE_COMPARE_TO_BUFFER:
        return QKeySequence(Qt::CTRL | Qt::Key_M);
    case CFenroDlg::ID_DEVICE_BLANK_CHECK:
        return QKeySequence(Qt::CTRL | Qt::Key_L);
    case CFenroDlg::ID_DEVICE_AUTO_PROGRAM:
        return QKeySequence(Qt::CTRL | Qt::Key_P);
    case CFenroDlg::ID_DEVICE_STOP:
        return QKeySequence(Qt::CTRL | Qt::Key_Period);
    // Any id without a case, including ids from other menus, gets an empty QKeySequence, which
    // gives the item no shortcut.
    default:
        return {};
    }
}

} // namespace fenro
