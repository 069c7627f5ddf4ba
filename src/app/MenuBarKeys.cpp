#include "app/MenuBarKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace fenro {

namespace {

// QMenuBar takes a lone Alt press and release on its window as the key to its keyboard mode. F10 gives it
// that same tap, so both keys behave alike. Qt reports a modifier key's own press with the modifier set and
// its release without, whatever the event was built with, hence the flags read backwards here.
void TapAlt(QWidget& window) {
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    press.ignore();
    QApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(&window, &release);
}

} // namespace

std::vector<QShortcut*> MenuBarKeys::Install(QWidget& window, QMenuBar& bar, const QString& latinLetters) {
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(f10, &QShortcut::activated, &window, [&window, &bar] {
        if (bar.style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, &bar)) {
            TapAlt(window);
        } else if (!bar.actions().isEmpty()) {
            // A style without the Alt key mode: open the first menu, from which the arrows go on.
            bar.setActiveAction(bar.actions().first());
        }
    });
    std::vector<QShortcut*> made{f10};

    const QList<QAction*> titles = bar.actions();
    for (qsizetype i = 0; i < std::min(titles.size(), latinLetters.size()); ++i) {
        const QKeySequence latin(Qt::ALT | Qt::Key(latinLetters[i].toUpper().unicode()));
        // Where the title underlines that letter itself its mnemonic answers; a second binding would make
        // the key ambiguous and open nothing.
        if (QKeySequence::mnemonic(titles[i]->text()) == latin) {
            continue;
        }
        auto* key = new QShortcut(latin, &window);
        QAction* title = titles[i];
        QObject::connect(key, &QShortcut::activated, &bar, [&bar, title] { bar.setActiveAction(title); });
        made.push_back(key);
    }
    return made;
}

} // namespace fenro
