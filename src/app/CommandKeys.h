#pragma once

#include <QKeySequence>

namespace fenro {

// The keys of the device commands, shown beside their menu items: Ctrl+R read, Ctrl+B burn (it asks
// first), Ctrl+M compare, Ctrl+L blank check, Ctrl+P auto program, Ctrl+. stop. None of them is a key
// that the hex view, the selectors' text fields or the menus already take, so each works wherever the
// focus is in the window.
class CommandKeys {
public:
    // The key of a menu command id; empty for a command without one.
    static QKeySequence For(int commandId);
};

} // namespace fenro
