#pragma once

class QMenuBar;
class QShortcut;
class QWidget;

namespace fenro {

// The menu bar from the keyboard, as on other desktops: Alt with a title's underlined letter opens that
// menu (the titles carry the mnemonics), and a lone Alt press or F10 moves the focus to the menu bar with
// its first title highlighted; the arrow keys, Enter and Escape go on from there. Pressing F10 again leaves
// the bar, as a second Alt does.
class MenuBarKeys {
public:
    // F10 for window's menu bar; lives as long as window. Returns the F10 shortcut.
    static QShortcut* Install(QWidget& window, QMenuBar& bar);
};

} // namespace fenro
