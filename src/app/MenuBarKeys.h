#pragma once

#include <QString>

#include <vector>

class QMenuBar;
class QShortcut;
class QWidget;

namespace fenro {

// The menu bar from the keyboard, as on other desktops: Alt with a title's underlined letter opens that
// menu (the titles carry the mnemonics), and a lone Alt press or F10 moves the focus to the menu bar with
// its first title highlighted; the arrow keys, Enter and Escape go on from there. Pressing F10 again leaves
// the bar, as a second Alt does.
//
// Alt with the Latin letters of the English titles (F, T, D) opens the same menus under every language:
// a translated title underlines a letter of its own (Alt+Ф for "Файл"), which a Latin keyboard layout
// cannot type. Qt matches a Latin key also on another layout, so Alt+F works on a Cyrillic one too.
class MenuBarKeys {
public:
    // F10 and Alt with latinLetters[i] for the i-th title of window's menu bar; lives as long as window.
    // Returns the shortcuts made, F10 first.
    static std::vector<QShortcut*> Install(QWidget& window, QMenuBar& bar, const QString& latinLetters);
};

} // namespace fenro
