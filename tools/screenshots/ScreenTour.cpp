/*
 * Drives the main window through a fixed tour of its operations and saves screenshots along the
 * way. BuildSteps lists the steps in order, and a 50 ms timer calls Poll. Poll waits until the
 * current step's condition, or the message box it expects, has held for the settle time, then
 * advances and runs the step's action. Actions take pictures, press buttons and queue menu
 * commands, so the modal loops these open run outside the timer's callback. An unexpected box, a
 * missing menu item or a step that takes too long ends the process with status 1.
 */
#include "ScreenTour.h"

#include "app/CFenroDlg.h"
#include "app/HexViewMenu.h"
#include "app/HexViewModel.h"
#include "app/HexViewParts.h"
#include "app/QtMenus.h"
#include "app/WindowControls.h"
#include "programmer/OperationContext.h"
#include "programmer/RomTypeTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace fenro {

namespace {

// The interval in milliseconds at which Poll checks the window.
constexpr int kPollMs = 50;
// A condition must hold this long before its picture is taken, so every window has been painted and
// the X server holds the result.
constexpr qint64 kSettleMs = 400;
// The longest step is a burn of a K556RT4: 256 bytes at 20 ms each.
constexpr qint64 kStepLimitMs = 60'000;

// The window manager has put its frame with the caption around the window.
bool Framed(const QWidget& window) {
    // Null frame margins mean the window manager has not framed the window yet, so a picture would
    // lack its caption.
    return window.windowHandle() != nullptr && !window.windowHandle()->frameMargins().isNull();
}

// The window with its frame, as the window manager has it now.
QRect FrameOf(const QWidget& window) {
    // Without a native window handle, the widget's own frame geometry is used.
    return window.windowHandle() != nullptr ? window.windowHandle()->frameGeometry() : window.frameGeometry();
}

// Rows of the ROM type table the tour selects, set directly as the selector's index.
constexpr int kRowK556RT4 = 0;
constexpr int kRowAT28C16 = 4;

} // namespace

ScreenTour::ScreenTour(CFenroDlg& window, QString outputDir)
    : m_window(window), m_outputDir(std::move(outputDir)) {
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &ScreenTour::Poll);
    // Steps are built here, so the window's menus must already exist; Start only resets the
    // position and the clocks.
    BuildSteps();
}

void ScreenTour::Start() {
    m_current = 0;
    m_stepClock.start();
    // Invalidated so that no earlier readiness counts toward the settle time.
    m_readyClock.invalidate();
    m_poll.start();
}

void ScreenTour::AddStep(QString what, std::function<bool()> ready, std::function<void(QMessageBox*)> act) {
    // An empty expected-box text marks a step whose readiness comes from its ready function.
    m_steps.push_back({std::move(what), QString(), std::move(ready), std::move(act)});
}

void ScreenTour::AddBoxStep(QString what, QString expectedBox, std::function<void(QMessageBox*)> act) {
    // A box step has no ready function; Poll never calls it, because it calls ready only when
    // expectedBox is empty.
    m_steps.push_back({std::move(what), std::move(expectedBox), nullptr, std::move(act)});
}

void ScreenTour::BuildSteps() {
    CFenroDlg& w = m_window;
    QMenu* deviceMenu = nullptr;
    // Menu texts are compared with '&' removed so an accelerator mark does not hide "Device"; the
    // last match wins.
    for (QAction* action : w.Menus().Bar()->actions()) {
        if (action->menu() != nullptr &&
            QString(action->text()).remove(QLatin1Char('&')) == QStringLiteral("Device")) {
            deviceMenu = action->menu();
        }
    }
    if (deviceMenu == nullptr) {
        // Fail ends the process, so the steps below never see a null deviceMenu.
        Fail(QStringLiteral("the window has no Device menu"));
    }
    const auto idle = [&w] { return w.Session().Context().state == OpIdle; };

    AddStep(
        QStringLiteral("the window at start, framed by the window manager, the board's port listed"),
        [&w] { return w.isVisible() && Framed(w) && w.Controls().PortSelector()->count() > 0; },
        [this, &w](QMessageBox*) {
            // The K556RT4 row is chosen before the first picture so the read that follows uses it.
            w.Controls().RomTypeSelector()->setCurrentIndex(kRowK556RT4);
            Shoot(QStringLiteral("01-main-window"));
        });

    // Always ready: this step only waits the settle time before it opens the menu.
    AddStep(
        QStringLiteral("open the Device menu"), [] { return true; },
        [&w, deviceMenu](QMessageBox*) {
            // The menu bar pops the menu up without a modal loop of its own.
            w.Menus().Bar()->setActiveAction(deviceMenu->menuAction());
            // The read item is highlighted by finding the command id stored in the action's data.
            for (QAction* action : deviceMenu->actions()) {
                if (action->data().toInt() == CFenroDlg::ID_DEVICE_READ_TO_BUFFER) {
                    deviceMenu->setActiveAction(action);
                }
            }
        });
    AddStep(
        QStringLiteral("the Device menu open"), [deviceMenu] { return deviceMenu->isVisible(); },
        [this, deviceMenu](QMessageBox*) {
            Shoot(QStringLiteral("02-device-menu"));
            // The menu is hidden before the read is queued so the read runs on the plain window.
            deviceMenu->hide();
            Trigger(CFenroDlg::ID_DEVICE_READ_TO_BUFFER);
        });

    AddStep(
        QStringLiteral("the K556RT4 read into the buffer"),
        [&w, idle] { return idle() && w.Controls().BufferModel()->rowCount() > 0; },
        [this, &w](QMessageBox*) {
            Shoot(QStringLiteral("03-read-k556rt4"));
            // The hex view's context menu, "Checksums…": queued, as its box runs a loop of its own.
            QTimer::singleShot(0, w.HexView().Menu()->ChecksumsAction(), &QAction::trigger);
        });

    // A box step matches its box by the start of the box's text.
    AddBoxStep(QStringLiteral("the checksums of what was read"), QStringLiteral("Size: 256 bytes"),
               [this](QMessageBox* box) {
                   Shoot(QStringLiteral("10-checksums"));
                   Press(box, QMessageBox::Ok);
                   // The burn is queued after the box is closed so the next step meets the burn
                   // question.
                   Trigger(CFenroDlg::ID_DEVICE_BURN_FROM_BUFFER);
               });

    AddBoxStep(QStringLiteral("the burn question"),
               QStringLiteral("Do you want burn ROM device with current buffer content?"),
               [this](QMessageBox* box) {
                   Shoot(QStringLiteral("04-burn-question"));
                   Press(box, QMessageBox::Yes);
               });
    AddStep(
        QStringLiteral("the burn half done"),
        [&w] {
            const OperationContext& context = w.Session().Context();
            // Ready once the burn has passed half the device size, for example address 128 of 256.
            return context.state == OpBurn && context.address >= RomTypeTable::Row(kRowK556RT4).size / 2;
        },
        [this](QMessageBox*) { Shoot(QStringLiteral("05-burn-progress")); });
    AddBoxStep(QStringLiteral("the burn complete"), QStringLiteral("Burn process complete!"),
               [this](QMessageBox* box) {
                   // No picture is taken here: the box is closed and the compare is queued.
                   Press(box, QMessageBox::Ok);
                   Trigger(CFenroDlg::ID_DEVICE_COMPARE_TO_BUFFER);
               });

    AddBoxStep(QStringLiteral("the compare complete"), QStringLiteral("Compare process complete!"),
               [this](QMessageBox* box) {
                   Shoot(QStringLiteral("06-compare-complete"));
                   Press(box, QMessageBox::Ok);
                   Trigger(CFenroDlg::ID_DEVICE_BLANK_CHECK);
               });

    // The demo K556RT4 is not blank: the check stops at its first programmed address.
    AddBoxStep(QStringLiteral("the blank check result"), QStringLiteral("Blank check failed at address"),
               [this, &w](QMessageBox* box) {
                   Shoot(QStringLiteral("07-blank-check-failed"));
                   Press(box, QMessageBox::Ok);
                   // The row is switched before the erase is queued, so the erase runs on the
                   // AT28C16 type.
                   w.Controls().RomTypeSelector()->setCurrentIndex(kRowAT28C16);
                   Trigger(CFenroDlg::ID_DEVICE_ERASE);
               });

    AddBoxStep(QStringLiteral("the erase question"), QStringLiteral("Do you really want ERASE ROM device?"),
               [this](QMessageBox* box) {
                   Shoot(QStringLiteral("08-erase-question"));
                   Press(box, QMessageBox::Yes);
               });
    AddBoxStep(QStringLiteral("the erase complete"), QStringLiteral("ERASE process completed!"),
               [this](QMessageBox* box) {
                   Shoot(QStringLiteral("09-erase-complete"));
                   Press(box, QMessageBox::Ok);
               });

    // The last step waits for the operation to end, then closes the window and ends the event loop
    // with status 0.
    AddStep(QStringLiteral("close the window"), idle, [&w](QMessageBox*) {
        w.close();
        QCoreApplication::exit(0);
    });
}

void ScreenTour::Poll() {
    // Past the last step the timer still fires, but nothing more is done.
    if (m_current >= m_steps.size()) {
        return;
    }
    const Step& step = m_steps[m_current];
    QMessageBox* box = OpenMessageBox();
    bool ready = false;
    // While a box is open, only a box step can become ready; the step's ready function is not
    // consulted.
    if (box != nullptr) {
        // Any box the tour does not expect here (a port that will not open, a time-out) ends the tour.
        if (step.expectedBox.isEmpty() || !box->text().startsWith(step.expectedBox)) {
            Fail(QStringLiteral("waiting for %1, the window showed \"%2\"").arg(step.what, box->text()));
        }
        // The expected box counts as ready only once it is visible and framed.
        ready = box->isVisible() && Framed(*box);
    } else if (step.expectedBox.isEmpty()) {
        ready = step.ready();
    }

    // Any poll that finds the step not ready restarts the settling, so the settle time must pass
    // unbroken, while the step limit counts from the step's start.
    if (!ready) {
        m_readyClock.invalidate();
        if (m_stepClock.elapsed() > kStepLimitMs) {
            Fail(QStringLiteral("gave up waiting for %1").arg(step.what));
        }
        return;
    }
    if (!m_readyClock.isValid()) {
        m_readyClock.start();
    }
    if (m_readyClock.elapsed() < kSettleMs) {
        return;
    }

    std::printf("screenshots: %s\n", qPrintable(step.what));
    std::fflush(stdout);
    // The index and clocks move on before act runs, so a box the action opens is judged against
    // the next step.
    ++m_current;
    m_stepClock.start();
    m_readyClock.invalidate();
    // box is null for a step that became ready without one.
    step.act(box);
}

void ScreenTour::Fail(const QString& why) const {
    std::fprintf(stderr, "screenshots: %s\n", qPrintable(why));
    std::fflush(stderr);
    // A message box may be running its modal loop above us; nothing is left worth unwinding.
    std::_Exit(1);
}

void ScreenTour::Trigger(int commandId) {
    // Any QAction under the window qualifies, and the first one whose data holds the id is used.
    for (QAction* action : m_window.findChildren<QAction*>()) {
        if (action->data().toInt() == commandId) {
            // Queued, so a message box the command opens runs its loop outside this step.
            QTimer::singleShot(0, action, &QAction::trigger);
            return;
        }
    }
    Fail(QStringLiteral("no menu item has command id %1").arg(commandId));
}

void ScreenTour::Press(QMessageBox* box, int button) {
    // button() gives null when the box has no such standard button.
    QAbstractButton* pressed = box->button(static_cast<QMessageBox::StandardButton>(button));
    if (pressed == nullptr) {
        std::fprintf(stderr, "screenshots: the message box \"%s\" has no such button\n",
                     qPrintable(box->text()));
        // Like Fail, this ends the process at once without unwinding a running modal loop.
        std::_Exit(1);
    }
    pressed->click();
}

QMessageBox* ScreenTour::OpenMessageBox() const {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        // The first visible top-level message box is returned; with several, the order of
        // topLevelWidgets decides which one.
        if (box != nullptr && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

void ScreenTour::Shoot(const QString& name) {
    // The window and whatever it has open above it: a message box or a menu.
    QRect area = FrameOf(m_window);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != &m_window && widget->isVisible() &&
            (qobject_cast<QMessageBox*>(widget) != nullptr || qobject_cast<QMenu*>(widget) != nullptr)) {
            // The area grows to take in each visible message box or menu besides the window.
            area = area.united(FrameOf(*widget));
        }
    }
    QScreen* screen = m_window.screen();
    // Clipped to the screen so the grab never asks for pixels outside it.
    area = area.intersected(screen->geometry());
    // The X server's own picture of the screen: exactly what a user would see.
    const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString path = QDir(m_outputDir).filePath(name + QStringLiteral(".png"));
    // A null grab or a failed save ends the tour; 9 is the PNG quality argument.
    if (shot.isNull() || !shot.save(path, "PNG", 9)) {
        Fail(QStringLiteral("cannot save %1").arg(path));
    }
    // Each saved picture is reported on standard output with its path.
    std::printf("screenshots: wrote %s\n", qPrintable(path));
}

} // namespace fenro
