/*
 * Tests the Qt main window through TestDialog: the menu bar read back against a fixed table, the
 * device keys from every focus place, keyboard access to the menus, the template layout in dialog
 * units, growth on resize, the two selectors, the status line and timer, the modal run and the
 * About menu and box. Each test builds its own window. A PortList made from a path that does not
 * exist and a colon-separated list of device files gives a fixed set of ports, so the port checks
 * do not depend on the machine. Where the default scan of the machine is used, checks that need
 * ports are guarded by the port count.
 */
#include "TestDialog.h"

#include "app/CFenroApp.h"
#include "app/DialogUnits.h"
#include "app/HexViewModel.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace fenro::test {
namespace {

// One item as MenuBarEntries reads it back, compared field by field against the expected table;
// key stays an empty sequence where an item has no shortcut.
struct MenuEntry {
    QString popup; // as the user reads it, without the mnemonic's '&'
    QString text;  // empty for a separator
    int id;
    bool enabled;
    QKeySequence key = {}; // shown beside the text
};

// Walks each popup of the bar in order and records its items up to the first separator. It sets
// *clean false for any bar entry without a menu, and for any item with a '&', disabled, checkable,
// with a sub-menu or with more than one shortcut; such items are still recorded, so the entry
// comparison can go on.
std::vector<MenuEntry> MenuBarEntries(const QMenuBar& bar, bool* clean) {
    std::vector<MenuEntry> entries;
    *clean = true;
    for (QAction* popupAction : bar.actions()) {
        QMenu* popup = popupAction->menu();
        // A bar entry without a popup contributes no entries, only a false clean.
        if (popup == nullptr) {
            *clean = false; // a command straight on the bar
            continue;
        }
        for (QAction* item : popup->actions()) {
            if (item->isSeparator()) {
                // Stopping here keeps Device's Stop and anything after it out of the list; the
                // test checks those by position further down.
                break; // our additions follow the original items after a separator
            }
            if (item->text().contains(QLatin1Char('&')) || !item->isEnabled() || item->isCheckable() ||
                item->menu() != nullptr || item->shortcuts().size() > 1) {
                *clean = false;
            }
            // The title loses its '&', so "&File" compares as "File"; the command id is read from
            // the action's data.
            entries.push_back({QString(popup->title()).remove(QLatin1Char('&')), item->text(),
                               item->data().toInt(), item->isEnabled(), item->shortcut()});
        }
    }
    return entries;
}

// The original items in their order and texts, all available while idle, the device commands with their
// keys; below Device's, after a separator, the window's own Stop, greyed while no operation runs. The
// titles read "File", "Tools", "Device", each with its first letter as the mnemonic.
TEST(MainWindow, MenuBarHoldsExactlyTheThreePopupsAndTheirItemsInOrder) {
    TestDialog dialog;
    // Thirteen items in bar order: three under File, three under Tools and seven under Device.
    // Only the four device commands that have keys give a QKeySequence; the others keep the
    // default empty one.
    const std::vector<MenuEntry> expected{
        {"File", "Read to Buffer", 32771, true},
        {"File", "Write from Buffer", 32772, true},
        {"File", "Compare to Buffer", 32773, true},
        {"Tools", "TEXT to BIN", 32774, true},
        {"Tools", "BIN to TEXT", 32775, true},
        {"Tools", "ReScan Serial Ports", 32783, true},
        {"Device", "Burn from Buffer", 32778, true, QKeySequence(QStringLiteral("Ctrl+B"))},
        {"Device", "Read to buffer", 32779, true, QKeySequence(QStringLiteral("Ctrl+R"))},
        {"Device", "Blank check", 32780, true, QKeySequence(QStringLiteral("Ctrl+L"))},
        {"Device", "Compare to buffer", 32781, true, QKeySequence(QStringLiteral("Ctrl+M"))},
        {"Device", "Erase", 32782, true},
        {"Device", "Run Address Count", 32784, true},
        {"Device", "Restart Programmator", 32785, true},
    };
    // Starts false so the test can only pass if MenuBarEntries actually writes true.
    bool clean = false;
    const std::vector<MenuEntry> actual = MenuBarEntries(*dialog.MenuBar(), &clean);
    EXPECT_TRUE(clean) << "no mnemonics, sub-menus or disabled items among the original items";
    // ASSERT rather than EXPECT, because the loop below indexes both vectors up to
    // expected.size().
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].popup, expected[i].popup) << i;
        EXPECT_EQ(actual[i].text, expected[i].text) << i;
        EXPECT_EQ(actual[i].id, expected[i].id) << i;
        EXPECT_EQ(actual[i].enabled, expected[i].enabled) << i;
        EXPECT_EQ(actual[i].key, expected[i].key) << i;
    }
    QStringList titles;
    for (QAction* popupAction : dialog.MenuBar()->actions()) {
        titles << popupAction->text();
    }
    // Read raw from the bar actions here, so each title still carries its mnemonic '&'.
    EXPECT_EQ(titles, QStringList({"&File", "&Tools", "&Device"})) << "no About entry on the menu bar";

    // Device's original items end at a separator; Stop follows it, greyed while nothing runs.
    const QList<QAction*> device = dialog.MenuBar()->actions().at(2)->menu()->actions();
    // The seven original Device items sit at 0 to 6, so the separator must be at 7 and Stop at 8.
    ASSERT_GE(device.size(), 9);
    EXPECT_TRUE(device[7]->isSeparator());
    EXPECT_EQ(device[8]->data().toInt(), CFenroDlg::ID_DEVICE_STOP);
    EXPECT_EQ(device[8]->text(), QStringLiteral("Stop"));
    EXPECT_EQ(device[8]->shortcut(), QKeySequence(QStringLiteral("Ctrl+.")));
    EXPECT_FALSE(device[8]->isEnabled());
    // Auto program is not among the items listed before the separator, yet it carries Ctrl+P;
    // MenuAction finds it wherever it is.
    EXPECT_EQ(MenuAction(dialog, CFenroDlg::ID_DEVICE_AUTO_PROGRAM)->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+P")));
}

// The device commands' keys work wherever the focus is (the selectors' text fields and the hex view take
// keys of their own), and no key of the window is bound twice.
TEST(MainWindow, DeviceCommandKeysWorkWhereverTheFocusIs) {
    TestDialog dialog;
    // Ctrl+P triggers the auto-program command, so every AutoProgramDialog is answered with false
    // and the key loop can go on.
    dialog.autoProgramAnswer = [](AutoProgramDialog&) { return false; };
    dialog.show();
    dialog.activateWindow();
    // Key clicks below are sent to widgets of this window, which has to be the active one first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.ShowBuffer(std::vector<std::uint8_t>(64, 0x11)); // the view takes keys only with rows
    const int commands[] = {CFenroDlg::ID_DEVICE_READ_TO_BUFFER, CFenroDlg::ID_DEVICE_BURN_FROM_BUFFER,
                            CFenroDlg::ID_DEVICE_COMPARE_TO_BUFFER, CFenroDlg::ID_DEVICE_BLANK_CHECK,
                            CFenroDlg::ID_DEVICE_AUTO_PROGRAM};
    // Two editable combos' line edits, the hex view and the OK button: widgets that handle keys of
    // their own.
    QWidget* places[] = {dialog.PortSelector()->lineEdit(), dialog.RomTypeSelector()->lineEdit(),
                         dialog.BufferView(), dialog.OkButton()};
    for (const int id : commands) {
        QAction* action = MenuAction(dialog, id);
        ASSERT_NE(action, nullptr) << id;
        ASSERT_FALSE(action->shortcut().isEmpty()) << id;
        // The first combination of the shortcut, for example Ctrl+R as key R with the control
        // modifier.
        const QKeyCombination key = action->shortcut()[0];
        for (QWidget* place : places) {
            SCOPED_TRACE(std::to_string(id) + " in " + place->metaObject()->className());
            place->setFocus();
            // A new spy for each place, so a count of exactly 1 means this one click fired the
            // action once: neither swallowed by the focused widget nor fired twice.
            QSignalSpy triggered(action, &QAction::triggered);
            QTest::keyClick(place, key.key(), key.keyboardModifiers());
            EXPECT_EQ(triggered.count(), 1);
        }
    }

    std::vector<QKeySequence> keys;
    // Declared as std::function so the lambda can call itself and walk sub-menus to any depth.
    const std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            for (const QKeySequence& key : action->shortcuts()) {
                keys.push_back(key);
            }
            if (action->menu() != nullptr) {
                collect(action->menu()->actions());
            }
        }
    };
    collect(dialog.MenuBar()->actions());
    // The hex view's own actions join the check, since their keys could clash with the window's.
    collect(dialog.BufferView()->actions());
    // Sorting puts equal sequences next to each other, so adjacent_find returns end only when no
    // key appears twice.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "a key bound twice";
}

// The menus from the keyboard: Alt with the underlined letter opens its menu; F10 or a lone Alt puts the
// focus on the bar with "File" highlighted and nothing open, and the same key again gives the focus back.
TEST(MainWindow, KeyboardReachesTheMenus) {
    TestDialog dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QMenuBar* bar = dialog.MenuBar();
    const QList<QAction*> titles = bar->actions();
    ASSERT_EQ(titles.size(), 3);
    QPushButton* focused = dialog.OkButton();

    // Each letter matches its title's mnemonic, in bar order: File, Tools, Device.
    const Qt::Key letters[] = {Qt::Key_F, Qt::Key_T, Qt::Key_D};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        focused->setFocus();
        QTest::keyClick(focused, letters[i], Qt::AltModifier);
        QMenu* popup = titles[i]->menu();
        EXPECT_TRUE(popup->isVisible());
        QTest::keyClick(popup, Qt::Key_Escape); // the menu closes, the bar keeps the keyboard
        QTest::keyClick(bar, Qt::Key_Escape);   // and gives it back
        EXPECT_FALSE(popup->isVisible());
    }

    // Each key goes to the widget that has the focus, as a real one does.
    const auto tapAlt = [] {
        // The press reports the Alt modifier and the release none, as a real keyboard does for a
        // lone Alt.
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
    };
    const auto tapF10 = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10); };
    // Alt and F10 each run the same round trip: into the bar, move along it, then out again.
    for (const auto& tap : {std::function<void()>(tapAlt), std::function<void()>(tapF10)}) {
        focused->setFocus();
        tap();
        EXPECT_TRUE(bar->hasFocus());
        // File is highlighted but its popup stays closed.
        EXPECT_EQ(bar->activeAction(), titles[0]);
        EXPECT_FALSE(titles[0]->menu()->isVisible());
        // Right moving the highlight to Tools shows the bar really holds the keyboard.
        QTest::keyClick(bar, Qt::Key_Right);
        EXPECT_EQ(bar->activeAction(), titles[1]);
        // The same key again leaves the bar and gives the focus back to the OK button.
        tap();
        EXPECT_FALSE(bar->hasFocus());
        EXPECT_TRUE(focused->hasFocus());
    }
}

// Each template control is checked, in template order, for position in dialog units, text, tab
// order and stacking; the window is checked for client size, flags, title and resizability.
TEST(MainWindow, ControlsSitAtTheTemplatePositionsInTabOrder) {
    TestDialog dialog;
    struct Expected {
        QWidget* widget;
        QString text;
        // The template's rectangle in dialog units, as x, y, width and height.
        QRect du;
        bool comboBox;
    };
    // The three frames in template order: port, ROM type and buffer.
    const auto& groups = dialog.GroupBoxes();
    ASSERT_EQ(groups.size(), 3u);
    const std::vector<Expected> expected{
        {dialog.OkButton(), QStringLiteral("\u041E\u041A"), QRect(313, 31, 50, 14), false},
        {dialog.CancelButton(), QStringLiteral("Отмена"), QRect(314, 15, 50, 14), false},
        {dialog.PortSelector(), QString(), QRect(17, 17, 68, 67), true},
        {groups[0], "Connection Port", QRect(7, 7, 84, 33), false},
        {dialog.RomTypeSelector(), QString(), QRect(119, 18, 86, 233), true},
        {groups[1], "Select ROM", QRect(107, 7, 110, 33), false},
        {dialog.BufferView(), QString(), QRect(15, 61, 341, 143), false},
        {groups[2], "Data in Buffer", QRect(7, 46, 364, 181), false},
        {dialog.ProgressBar(), QString(), QRect(292, 229, 79, 14), false},
        {dialog.StatusLine(), "Op Type", QRect(7, 228, 244, 12), false},
    };
    const auto& controls = dialog.TemplateControls();
    ASSERT_EQ(controls.size(), expected.size());
    // Units come from the dialog's own font, so pixel geometry can be turned back into template
    // units whatever the font size.
    const DialogUnits units = DialogUnits::FromFont(dialog.font());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(controls[i].widget, e.widget) << "template order " << i;
        // Moved up by ClientTop because the template's origin lies below the menu bar, while
        // widget geometry counts from the window's top.
        const QRect du = units.ToDialogUnits(e.widget->geometry().translated(0, -dialog.ClientTop()));
        EXPECT_EQ(du.topLeft(), e.du.topLeft()) << i;
        EXPECT_EQ(du.width(), e.du.width()) << i;
        if (!e.comboBox) {
            EXPECT_EQ(du.height(), e.du.height()) << i; // a combo's template height counts its list
        }
        if (auto* button = qobject_cast<QPushButton*>(e.widget)) {
            EXPECT_EQ(button->text(), e.text);
        } else if (auto* group = qobject_cast<QGroupBox*>(e.widget)) {
            EXPECT_EQ(group->title(), e.text);
        } else if (auto* label = qobject_cast<QLabel*>(e.widget)) {
            EXPECT_EQ(label->text(), e.text);
        }
    }
    // OK is the default button, so Return and Enter press it; a later test checks that this still
    // leaves the window open.
    EXPECT_TRUE(dialog.OkButton()->isDefault());

    // Tab order follows the template.
    std::vector<QWidget*> chain;
    QWidget* w = dialog.OkButton();
    // Walks the focus chain from OK and records only template controls. It stops after a full
    // turn, or once as many controls as the template has are found.
    do {
        if (std::any_of(controls.begin(), controls.end(), [w](const auto& c) { return c.widget == w; })) {
            chain.push_back(w);
        }
        w = w->nextInFocusChain();
    } while (w != dialog.OkButton() && chain.size() < controls.size());
    const std::vector<QWidget*> focusable{dialog.OkButton(), dialog.CancelButton(), dialog.PortSelector(),
                                          dialog.RomTypeSelector(), dialog.BufferView()};
    std::vector<QWidget*> focusableInChain;
    // Keeps only the five focusable controls; frames, the progress bar and the label may or may
    // not appear in the chain, so they are filtered out before the order is compared.
    std::copy_if(chain.begin(), chain.end(), std::back_inserter(focusableInChain), [&](QWidget* x) {
        return std::find(focusable.begin(), focusable.end(), x) != focusable.end();
    });
    EXPECT_EQ(focusableInChain, focusable);

    // Frames lie under the controls and never take a click.
    const QObjectList stack = dialog.children();
    // A child's index among the dialog's children is its stacking place: a smaller index is drawn
    // under a larger one.
    const auto z = [&stack](QWidget* x) { return stack.indexOf(x); };
    for (QGroupBox* group : groups) {
        EXPECT_TRUE(group->testAttribute(Qt::WA_TransparentForMouseEvents));
        for (QWidget* control :
             {static_cast<QWidget*>(dialog.PortSelector()), static_cast<QWidget*>(dialog.RomTypeSelector()),
              static_cast<QWidget*>(dialog.BufferView())}) {
            EXPECT_LT(z(group), z(control));
        }
    }
    // Three pixels in from the left and three above the bottom of the port frame: inside the
    // frame, away from its selector. childAt gives null there because the frame ignores the mouse.
    const QPoint insidePortFrame = groups[0]->geometry().topLeft() + QPoint(3, groups[0]->height() - 3);
    EXPECT_EQ(dialog.childAt(insidePortFrame), nullptr) << "a frame's inside is the window's free area";

    // Client area of 378 x 268 units below the menu bar; resizable, no maximize button.
    EXPECT_EQ(units.ToDialogUnits(QRect(0, 0, dialog.width(), dialog.height() - dialog.ClientTop())).size(),
              QSize(378, 268));
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.windowTitle(), "Fenro");
    EXPECT_FALSE(dialog.windowIcon().isNull());
    // A minimum below and a maximum above the current width mean the window can be resized both
    // ways.
    EXPECT_LT(dialog.minimumWidth(), dialog.width());
    EXPECT_GT(dialog.maximumWidth(), dialog.width());
}

// A larger window gives the room to the hex view and its frame, which then show more rows; the status
// line and the progress bar keep to the bottom, the rest stays put. Back at its own size, or smaller,
// every control is where the template puts it.
TEST(MainWindow, ALargerWindowGrowsTheHexView) {
    TestDialog dialog;
    dialog.show();
    // Enough bytes that a taller view still has more rows to show.
    dialog.ShowBuffer(std::vector<std::uint8_t>(8192, 0x00));
    std::vector<QRect> before;
    for (const auto& control : dialog.TemplateControls()) {
        before.push_back(control.widget->geometry());
    }
    QTableView* view = dialog.BufferView();
    // Whole rows that fit: the viewport height divided by the height of row 0.
    const auto rowsShown = [view] { return view->viewport()->height() / view->rowHeight(0); };
    const int rowsBefore = rowsShown();
    const QSize ownSize = dialog.size();
    // Pixels added, 120 wide and 80 high; each control's expected change below is derived from
    // these two numbers.
    const QSize growth(120, 80);
    dialog.resize(ownSize + growth);
    QApplication::processEvents();
    const auto& controls = dialog.TemplateControls();
    for (std::size_t i = 0; i < before.size(); ++i) {
        QWidget* widget = controls[i].widget;
        QRect expected = before[i];
        // The view and the buffer frame grow by 120 x 80. The progress bar moves 120 right and 80
        // down. The status line moves 80 down and widens by 120. Every other control keeps its
        // place.
        if (widget == view || widget == dialog.GroupBoxes()[2]) {
            expected.setSize(expected.size() + growth);
        } else if (widget == dialog.ProgressBar()) {
            expected.translate(growth.width(), growth.height());
        } else if (widget == dialog.StatusLine()) {
            expected.adjust(0, growth.height(), growth.width(), growth.height());
        }
        EXPECT_EQ(widget->geometry(), expected) << i;
    }
    // At least 80 / rowHeight more rows, less one, because a partly shown row does not count.
    EXPECT_GE(rowsShown(), rowsBefore + growth.height() / view->rowHeight(0) - 1);
    EXPECT_EQ(dialog.MenuBar()->width(), dialog.width());

    // At the window's own size, and at 60 x 40 below it, every control is back at its first
    // geometry: a smaller window does not shrink them.
    for (const QSize& size : {ownSize, ownSize - QSize(60, 40)}) {
        dialog.resize(size);
        QApplication::processEvents();
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(controls[i].widget->geometry(), before[i]) << i;
        }
    }
}

TEST(MainWindow, RomTypeSelectorListsTheSixRowsWithTheFirstSelected) {
    TestDialog dialog;
    QComboBox* selector = dialog.RomTypeSelector();
    QStringList items;
    for (int i = 0; i < selector->count(); ++i) {
        items << selector->itemText(i);
    }
    EXPECT_EQ(items, QStringList({"K556RT4", "K556RT5", "i2716 (UV 24V)", "i2764 (UV 12V)", "AT28C16 (FL)",
                                  "AT28C64 (FL)"}));
    // Editable, yet the index comes from the selection, which the next test narrows for typed
    // text.
    EXPECT_TRUE(selector->isEditable());
    EXPECT_EQ(selector->currentText(), "K556RT4");
    EXPECT_EQ(dialog.RomTypeIndex(), 0);
    selector->setCurrentIndex(5);
    EXPECT_EQ(dialog.RomTypeIndex(), 5);
}

// Typed ROM text resolves only to an entry it matches exactly: a prefix, a different case or an
// empty text all give -1.
TEST(MainWindow, TypedSelectorTextThatNamesNoEntryMeansNoSelection) {
    TestDialog dialog(PortList("/nonexistent/sys/class/tty", "/dev/null:/dev/zero"));
    dialog.show();
    QComboBox* rom = dialog.RomTypeSelector();
    struct Case {
        QString typed;
        int index;
    };
    for (const Case& c :
         {Case{"K556", -1}, Case{"k556rt5", -1}, Case{"", -1}, Case{"AT28C16 (FL)", 4}, Case{"K556RT4", 0}}) {
        // Index 2 is set first, so an index left over from the previous case cannot pass the
        // check.
        rom->setCurrentIndex(2);
        rom->lineEdit()->setText(c.typed);
        EXPECT_EQ(dialog.RomTypeIndex(), c.index) << c.typed.toStdString();
        QTest::keyClick(rom->lineEdit(), Qt::Key_Return); // typed text never adds an entry
        EXPECT_EQ(rom->count(), 6);
    }

    QComboBox* ports = dialog.PortSelector();
    const auto& names = dialog.Session().Ports().Names();
    ASSERT_EQ(ports->count(), static_cast<int>(names.size()));
    ASSERT_EQ(names.size(), 2u);
    // The first port is selected after the scan.
    EXPECT_EQ(dialog.SelectedPortName(), names.front());
    ports->lineEdit()->setText("ttyNOWHERE");
    EXPECT_EQ(dialog.SelectedPortName(), std::nullopt);
    QTest::keyClick(ports->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(ports->count(), static_cast<int>(names.size()));
    // Typed text never names a port, not even one in the list.
    ports->lineEdit()->setText(QString::fromStdString(names.back()));
    EXPECT_EQ(dialog.SelectedPortName(), std::nullopt);
    // Typing the last port's name gave nothing while the first stays selected; only the selected
    // entry's own text resolves to a name.
    ports->lineEdit()->setText(QString::fromStdString(names.front()));
    EXPECT_EQ(dialog.SelectedPortName(), names.front());
}

TEST(MainWindow, PortSelectorListsTheScanAndRescanRebuildsIt) {
    // The default dialog scans the real machine, so checks that need a port run only when the scan
    // found some.
    TestDialog empty;
    EXPECT_EQ(empty.PortSelector()->count(), empty.Session().Ports().Count());
    if (empty.Session().Ports().Count() == 0) {
        EXPECT_EQ(empty.PortSelector()->currentIndex(), -1);
        EXPECT_EQ(empty.SelectedPortName(), std::nullopt);
    }

    TestDialog dialog(PortList("/nonexistent/sys/class/tty", "/dev/null:/dev/zero:/dev/full"));
    const auto listed = [&dialog] {
        std::vector<std::string> items;
        for (int i = 0; i < dialog.PortSelector()->count(); ++i) {
            items.push_back(dialog.PortSelector()->itemText(i).toStdString());
        }
        return items;
    };
    EXPECT_EQ(listed(), dialog.Session().Ports().Names());
    if (dialog.PortSelector()->count() > 0) {
        EXPECT_EQ(dialog.PortSelector()->currentIndex(), 0);
    }
    // Selecting the last port first makes the rescan's return to index 0 visible.
    dialog.PortSelector()->setCurrentIndex(dialog.PortSelector()->count() - 1);
    dialog.OnReScanSerialPorts();
    EXPECT_EQ(listed(), dialog.Session().Ports().Names());
    if (dialog.PortSelector()->count() > 0) {
        EXPECT_EQ(dialog.PortSelector()->currentIndex(), 0) << "a rescan selects the first port again";
    }
}

// Before any tick the label shows the template's "Op Type", the progress bar sits at its minimum
// and the buffer model has no rows. The timer is already running with a precise 10 ms interval,
// and a single tick turns the text to "Idle".
TEST(MainWindow, StatusLineReadsOpTypeUntilTheFirstTick) {
    TestDialog dialog;
    EXPECT_EQ(dialog.StatusLine()->text(), "Op Type");
    EXPECT_EQ(dialog.ProgressBar()->value(), dialog.ProgressBar()->minimum());
    EXPECT_EQ(dialog.BufferModel()->rowCount(), 0);
    EXPECT_TRUE(dialog.Timer().isActive());
    EXPECT_EQ(dialog.Timer().interval(), 10);
    EXPECT_EQ(dialog.Timer().timerType(), Qt::PreciseTimer);
    dialog.OnTimer();
    EXPECT_EQ(dialog.StatusLine()->text(), "Idle");
}

// Escape, Return, Enter, and OK and Cancel by click and by mouse: none of them closes the window
// or stops its timer. Only close() ends DoModal, and DoModal still reports Accepted.
TEST(MainWindow, OkCancelEnterAndEscapeLeaveTheWindowOpen) {
    TestDialog dialog;
    bool stillOpen = false;
    int result = -1;
    // A zero-delay single shot runs once DoModal's loop has started, so the keys reach a shown
    // modal window.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTest::keyClick(&dialog, Qt::Key_Return);
        QTest::keyClick(&dialog, Qt::Key_Enter);
        QTest::keyClick(dialog.OkButton(), Qt::Key_Escape);
        dialog.OkButton()->click();
        dialog.CancelButton()->click();
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        stillOpen = dialog.isVisible() && dialog.Timer().isActive();
        dialog.close();
    });
    result = dialog.DoModal();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST(MainWindow, ClosingEndsTheModalRunAndStopsTheTimer) {
    TestDialog dialog;
    // Closed from inside the modal loop after 30 ms; afterwards the window is hidden, its timer
    // stopped and the session's link closed.
    QTimer::singleShot(30, &dialog, [&dialog] { dialog.close(); });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Timer().isActive());
    EXPECT_FALSE(dialog.Session().Link().IsOpen());
}

TEST(MainWindow, StartUpRunsTheWindowUntilItIsClosed) {
    // The test main builds a CFenroApp, so the running application object casts to it.
    auto* app = qobject_cast<CFenroApp*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    bool sawWindow = false;
    // After 50 ms the modal widget should be the CFenroDlg; closing it must end InitInstance.
    QTimer::singleShot(50, [&sawWindow] {
        QWidget* window = QApplication::activeModalWidget();
        sawWindow = qobject_cast<CFenroDlg*>(window) != nullptr;
        if (window != nullptr) {
            window->close();
        }
    });
    EXPECT_FALSE(app->InitInstance());
    EXPECT_TRUE(sawWindow);
    // No top-level widget remains, so InitInstance does not leave the window behind.
    EXPECT_EQ(QApplication::topLevelWidgets().count(), 0);
}

TEST(MainWindow, ApplicationIsNamedAfterItsExecutable) {
    // The name drops the directory and only a trailing ".exe": "/tmp/my.prog.exe" gives "my.prog",
    // and a name without ".exe" is kept whole.
    EXPECT_EQ(CFenroApp::NameFromExecutable("/usr/local/bin/Fenro"), "Fenro");
    EXPECT_EQ(CFenroApp::NameFromExecutable("/opt/fenro/Fenro.exe"), "Fenro");
    EXPECT_EQ(CFenroApp::NameFromExecutable("/tmp/my.prog.exe"), "my.prog");
    EXPECT_EQ(CFenroApp::NameFromExecutable("/tmp/Programmer"), "Programmer");
    // completeBaseName drops only the last suffix, matching the ".exe" rule for this test binary's
    // own path.
    const QString expected = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    TestDialog dialog;
    EXPECT_EQ(QString::fromStdString(dialog.AppName()), expected);
    EXPECT_EQ(QCoreApplication::applicationVersion(), "1.0.0.1");
}

TEST(MainWindow, AboutIsTheContextMenuOfTheFreeAreaAndTheMenuBar) {
    TestDialog dialog;
    dialog.show();
    const auto rightClick = [&dialog](QWidget* target, QPoint pos) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
        QApplication::sendEvent(target, &event);
        // Returns how many menus the dialog has recorded so far; each entry is one menu's item
        // texts.
        return dialog.contextMenus.size();
    };
    const QStringList aboutMenu{QStringLiteral("&О проекте Fenro...")};
    // Near the bar's right edge, past the three titles.
    EXPECT_EQ(rightClick(dialog.MenuBar(), QPoint(dialog.MenuBar()->width() - 4, 4)), 1u);
    // Three pixels in from the window's bottom-right corner: free area with no control.
    EXPECT_EQ(rightClick(&dialog, QPoint(dialog.width() - 3, dialog.height() - 3)), 2u);
    QGroupBox* frame = dialog.GroupBoxes()[2];
    // Inside the buffer frame near its bottom-left corner; it counts as free area because the
    // frame ignores the mouse.
    const QPoint onFrameInside = frame->geometry().bottomLeft() + QPoint(3, -3);
    EXPECT_EQ(rightClick(&dialog, onFrameInside), 3u);
    for (const QStringList& menu : dialog.contextMenus) {
        EXPECT_EQ(menu, aboutMenu);
    }
    // Not on a control.
    EXPECT_EQ(rightClick(dialog.ProgressBar(), QPoint(3, 3)), 3u);
    // The hex view has a menu of its own.
    EXPECT_EQ(rightClick(dialog.BufferView()->viewport(), QPoint(5, 5)), 4u);
    // The hex view's own menu, recorded as the fourth, is a different one.
    EXPECT_NE(dialog.contextMenus.back(), aboutMenu);

    // Triggers the About item directly; aboutBoxes records each box as its title, text and button
    // label.
    dialog.ContextMenu()->actions().first()->trigger();
    ASSERT_EQ(dialog.aboutBoxes.size(), 1u);
    EXPECT_EQ(dialog.aboutBoxes[0],
              QStringList({QStringLiteral("О проекте Fenro"), QStringLiteral("Fenro, версия 1.0"),
                           QStringLiteral("\u041E\u041A")}));
}

// The About box runs its own modal loop with the window as owner; the window's timer must keep
// ticking underneath.
TEST(MainWindow, AboutBoxEndsOnItsButtonAndKeepsTheTimerTicking) {
    CFenroDlg owner(PortList("/nonexistent/sys/class/tty", ""));
    CAboutDlg about(&owner);
    EXPECT_FALSE(about.IconLabel()->pixmap().isNull());
    EXPECT_TRUE(about.OkButton()->isDefault());
    bool ticking = false;
    QTimer::singleShot(40, &about, [&] {
        // The label reads "Idle" only after a tick, so this proves the owner's timer fired while
        // the box's loop ran.
        ticking = owner.Controls().StatusLine()->text() == "Idle"; // ticks went on while the box was open
        about.OkButton()->click();
    });
    about.exec();
    EXPECT_TRUE(ticking);
}

} // namespace
} // namespace fenro::test
