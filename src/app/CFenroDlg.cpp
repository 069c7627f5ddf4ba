#include "app/CFenroDlg.h"

#include "app/AppIcon.h"
#include "app/ContextMenuKeys.h"
#include "app/HexEditor.h"
#include "app/HexViewColumns.h"
#include "app/HexViewModel.h"
#include "app/MenuBarKeys.h"
#include "app/PaintThrottle.h"
#include "commands/FastPaceSteps.h"
#include "platform/StopSignal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>

#include <utility>

namespace fenro {

namespace {

// Minimise and close, a sizing border, but no maximize button; a top-level window of its own with a
// taskbar entry, like an application's main window.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint;

} // namespace

CFenroDlg::CFenroDlg(PortList ports, ModalSteps* modals)
    : QDialog(nullptr, kWindowFlags), m_log("Fenro", OperationLog::DefaultPath()),
      m_ownModals(modals == nullptr ? std::make_unique<ModalSteps>() : nullptr),
      m_modals(modals == nullptr ? *m_ownModals : *modals), m_gate([this] { return m_pace.Host().Busy(); }),
      m_menus(*this, DialogUnits::FromFont(font()).ToPixelsX(WindowControls::kWidthDu), m_gate,
              [this](int id) { m_commands.Dispatch(id); }),
      m_controls(*this, *m_menus.Bar(), m_gate, [this] { m_session.PortPicked(); }),
      m_ui(*this, m_controls, m_modals, m_gate, m_pace), m_session(m_ui, std::move(ports)),
      m_pace(
          m_session, m_gate.Core(), [this] { return m_host.Checked(ID_TOOLS_FAST_PACE); },
          [this](bool wasBurning) { m_commands.EditingFollowsOperation(wasBurning); },
          [this] { m_ui.SetStatusText(FastPaceSteps::kSlowPace); },
          [this](bool on) { m_controls.Paint().SetThrottled(on); }),
      m_unsavedEdits(m_ui, [this] { return m_hexView && m_hexView->Editor()->HasUnsavedEdits(); }),
      m_host(*this, m_menus, m_controls, m_modals, m_session, m_log, m_ui),
      m_commands(m_session, m_ui, m_unsavedEdits, m_gate.Core(), m_pace.Host(), m_host) {
    setWindowTitle(QStringLiteral("Fenro"));
    setWindowIcon(AppIcon::Icon());
    m_host.LoadChecks();
    m_hexView = std::make_unique<HexViewParts>(*this, m_controls, *m_menus.Popup(MenuItem::Popup::Tools),
                                               m_ui, m_session, m_unsavedEdits, m_gate, m_modals);
    m_ui.SetEditor(*m_hexView->Editor());
    m_host.SetEditor(*m_hexView->Editor());
    m_files = new GivenFiles(*this, *m_menus.Action(ID_FILE_RECENT_FILES)->menu(), m_session, m_gate,
                             m_unsavedEdits, m_ui);
    m_session.SetCommandObserver([this](const CommandRecord& record) {
        m_log.Add(record);
        m_files->Ended(record);
    });
    // A log another program keeps locked costs one short wait at most, which Ctrl+C ends.
    m_log.SetStopCheck([this] { return m_ui.StopRequested(); });
    m_log.SetWarning([this](const std::string& text) { m_ui.Note(text); });
    ContextMenuKeys::Install(*this);
    for (QShortcut* key : MenuBarKeys::Install(*this, *m_menus.Bar(), QStringLiteral("FTD"))) {
        m_gate.Register(key, CommandGate::Kind::Always);
    }
    resize(m_controls.Units().ToPixelsX(WindowControls::kWidthDu),
           m_controls.ClientTop() + m_controls.Units().ToPixelsY(WindowControls::kHeightDu));

    m_pace.Start();
    // Hex view columns: wide enough for their contents, and together no wider than the view.
    m_controls.BufferModel()->Clear();
    HexViewColumns::Fit(*m_controls.BufferView());
    m_session.Ports().Scan();
    m_controls.ListPorts(m_session.Ports());
    m_controls.ListRomTypes();
}

CFenroDlg::~CFenroDlg() = default;

void CFenroDlg::OnClose() {
    m_pace.Close();
    done(QDialog::Accepted);
}

void CFenroDlg::WatchStopSignal(const StopSignal& stop) {
    m_ui.SetStopSignal(stop);
    delete m_stopNotifier;
    m_stopNotifier = new QSocketNotifier(static_cast<qintptr>(stop.Fd()), QSocketNotifier::Read, this);
    connect(m_stopNotifier, &QSocketNotifier::activated, this, &CFenroDlg::OnStopSignal);
}

void CFenroDlg::OnStopSignal() {
    m_stopNotifier->setEnabled(false); // the pipe stays readable; once is enough
    // A box or chooser open now ends as if dismissed (No, Cancel), so the command under it ends too.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() &&
            (qobject_cast<QDialog*>(window) != nullptr || qobject_cast<QMenu*>(window) != nullptr)) {
            window->close();
        }
    }
    OnClose();
}

void CFenroDlg::closeEvent(QCloseEvent* event) {
    // The edits question changes nothing yet; the stop does, so it comes last.
    if (!m_unsavedEdits.MayDiscard() || !MayStopToClose()) {
        event->ignore();
        return;
    }
    OnClose();
    event->accept();
}

bool CFenroDlg::MayStopToClose() {
    if (!m_gate.Running()) {
        return true;
    }
    // The operation goes on under the question, as under every box.
    const auto translated = [](const char* text) { return QCoreApplication::translate("CFenroDlg", text); };
    QMessageBox box(QMessageBox::Question, QStringLiteral("Fenro"),
                    translated(QT_TRANSLATE_NOOP("CFenroDlg", "An operation is running. Stop it and close?")),
                    QMessageBox::Yes | QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(translated(QT_TRANSLATE_NOOP("CFenroDlg", "Stop and close")));
    box.button(QMessageBox::Cancel)->setText(translated(QT_TRANSLATE_NOOP("CFenroDlg", "Cancel")));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    m_controls.Paint().Flush();
    if (m_modals.RunMessageBox(box) != QMessageBox::Yes) {
        return false; // Cancel, or a signal that closed the window meanwhile
    }
    m_commands.OnStop(); // its box says where it stopped
    m_gate.Update();
    return true;
}

void CFenroDlg::contextMenuEvent(QContextMenuEvent* event) {
    // A click offers the About entry only on the free area of the window and the menu bar; from the
    // keyboard (Shift+F10, the Menu key) it is what the focused control passes on when it has no menu.
    QWidget* child = childAt(event->pos());
    QMenuBar* bar = m_menus.Bar();
    if (event->reason() != QContextMenuEvent::Keyboard && child != nullptr && child != bar &&
        !bar->isAncestorOf(child)) {
        event->ignore();
        return;
    }
    event->accept();
    m_modals.RunContextMenu(*m_menus.ContextMenu(), event->globalPos());
}

void CFenroDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_controls.Resized();
}

} // namespace fenro
