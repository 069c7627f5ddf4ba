#include "app/CFenroDlg.h"

#include "app/AppIcon.h"
#include "app/AutoProgramDialog.h"
#include "app/BurnCheckSetting.h"
#include "app/CAboutDlg.h"
#include "app/CommandKeys.h"
#include "app/ContextMenuKeys.h"
#include "app/CoreTextTr.h"
#include "app/DifferenceMarks.h"
#include "app/DifferencesDialog.h"
#include "app/FastPaceSetting.h"
#include "app/FileChooserFilter.h"
#include "app/FileDrop.h"
#include "app/HexEditor.h"
#include "app/HexViewColumns.h"
#include "app/HexViewMenu.h"
#include "app/HexViewModel.h"
#include "app/ImageSplitCommands.h"
#include "app/LastFilter.h"
#include "app/LastFolder.h"
#include "app/MenuBarKeys.h"
#include "app/MessageBoxStyle.h"
#include "app/OperationLogWindow.h"
#include "app/PaintThrottle.h"
#include "app/RecentFiles.h"
#include "app/SelectorGuard.h"
#include "files/TextListFile.h"
#include "programmer/RomTypeTable.h"
#include "platform/StopSignal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <utility>

namespace fenro {

namespace {

// Minimise and close, a sizing border, but no maximize button; a top-level window of its own with a
// taskbar entry, like an application's main window.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint;

// The list of a combo box below its edit field: its template height counts the field (about 14 units)
// and then one line of 8 units per entry.
int VisibleEntries(int templateHeightDu) {
    return std::max(1, (templateHeightDu - 14) / 8);
}

QString Tr(const char* text) {
    return QCoreApplication::translate("CFenroDlg", text);
}

} // namespace

const std::vector<CFenroDlg::MenuItemSpec>& CFenroDlg::MenuItems() {
    static const std::vector<MenuItemSpec> items{
        {QT_TRANSLATE_NOOP("CFenroDlg", "File"), QT_TRANSLATE_NOOP("CFenroDlg", "Read to Buffer"),
         ID_FILE_READ_TO_BUFFER, &CFenroDlg::OnReadToBuffer},
        {QT_TRANSLATE_NOOP("CFenroDlg", "File"), QT_TRANSLATE_NOOP("CFenroDlg", "Write from Buffer"),
         ID_FILE_WRITE_FROM_BUFFER, &CFenroDlg::OnWriteFromBuffer},
        {QT_TRANSLATE_NOOP("CFenroDlg", "File"), QT_TRANSLATE_NOOP("CFenroDlg", "Compare to Buffer"),
         ID_FILE_COMPARE_TO_BUFFER, &CFenroDlg::OnCompareToBuffer},
        {QT_TRANSLATE_NOOP("CFenroDlg", "Tools"), QT_TRANSLATE_NOOP("CFenroDlg", "TEXT to BIN"),
         ID_TOOLS_TEXT_TO_BIN, &CFenroDlg::OnTextToBin},
        {QT_TRANSLATE_NOOP("CFenroDlg", "Tools"), QT_TRANSLATE_NOOP("CFenroDlg", "BIN to TEXT"),
         ID_TOOLS_BIN_TO_TEXT, &CFenroDlg::OnBinToText},
        {QT_TRANSLATE_NOOP("CFenroDlg", "Tools"), QT_TRANSLATE_NOOP("CFenroDlg", "ReScan Serial Ports"),
         ID_TOOLS_RESCAN_SERIAL_PORTS, &CFenroDlg::OnReScanSerialPorts},
        {QT_TRANSLATE_NOOP("CFenroDlg", "Device"), QT_TRANSLATE_NOOP("CFenroDlg", "Burn from Buffer"),
         ID_DEVICE_BURN_FROM_BUFFER, &CFenroDlg::OnBurnFromBuffer},
        {QT_TRANSLATE_NOOP("CFenroDlg", "Device"), QT_TRANSLATE_NOOP("CFenroDlg", "Read to buffer"),
         ID_DEVICE_READ_TO_BUFFER, &CFenroDlg::OnReadDevice},
        {QT_TRANSLATE_NOOP("CFenroDlg", "Device"), QT_TRANSLATE_NOOP("CFenroDlg", "Blank check"),
         ID_DEVICE_BLANK_CHECK, &CFenroDlg::OnBlankCheck},
        {QT_TRANSLATE_NOOP("CFenroDlg", "Device"), QT_TRANSLATE_NOOP("CFenroDlg", "Compare to buffer"),
         ID_DEVICE_COMPARE_TO_BUFFER, &CFenroDlg::OnCompareDevice},
        {QT_TRANSLATE_NOOP("CFenroDlg", "Device"), QT_TRANSLATE_NOOP("CFenroDlg", "Erase"), ID_DEVICE_ERASE,
         &CFenroDlg::OnErase},
        {QT_TRANSLATE_NOOP("CFenroDlg", "Device"), QT_TRANSLATE_NOOP("CFenroDlg", "Run Address Count"),
         ID_DEVICE_RUN_ADDRESS_COUNT, &CFenroDlg::OnRunAddressCount},
        {QT_TRANSLATE_NOOP("CFenroDlg", "Device"), QT_TRANSLATE_NOOP("CFenroDlg", "Restart Programmator"),
         ID_DEVICE_RESTART_PROGRAMMATOR, &CFenroDlg::OnRestartProgrammator},
    };
    return items;
}

CFenroDlg::CFenroDlg(PortList ports)
    : QDialog(nullptr, kWindowFlags), m_units(DialogUnits::FromFont(font())),
      m_log("Fenro", OperationLog::DefaultPath()), m_session(*this, std::move(ports)),
      m_fastPace(
          m_session, [this] { SetStatusText("Slow pace: the board sends stray bytes"); },
          [this] {
              m_timer.start();
              m_paint->SetThrottled(false);
              EditingFollowsOperation(m_fastPaceBurning);
              // A command of several operations has started its next one from this one's ending: it
              // goes on at the same pace.
              StartedOperation();
              m_gate.Update();
          }),
      m_gate([this] { return m_session.Busy() || m_fastPace.Busy(); }) {
    setWindowTitle(QStringLiteral("Fenro"));
    setAcceptDrops(true);
    m_session.SetCommandObserver([this](const CommandRecord& record) { CommandEnded(record); });
    // A log another program keeps locked costs one short wait at most, which Ctrl+C ends.
    m_log.SetStopCheck([this] { return StopRequested(); });
    m_log.SetWarning([this](const std::string& text) { Note(text); });
    setWindowIcon(AppIcon::Icon());
    CreateMenu();
    CreateControls();
    ContextMenuKeys::Install(*this);
    for (QShortcut* key : MenuBarKeys::Install(*this, *m_menuBar, QStringLiteral("FTD"))) {
        m_gate.Register(key, CommandGate::Kind::Always);
    }
    resize(m_units.ToPixelsX(378), ClientTop() + m_units.ToPixelsY(268));

    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTimerPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &CFenroDlg::OnTimer);
    m_nestedTimer.setTimerType(Qt::PreciseTimer);
    m_nestedTimer.setInterval(kTimerPeriodMs);
    connect(&m_nestedTimer, &QTimer::timeout, this, &CFenroDlg::OnTimer);

    OnInitDialog();
}

CFenroDlg::~CFenroDlg() {
    m_timer.stop();
    m_nestedTimer.stop();
}

void CFenroDlg::CreateMenu() {
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false); // the layout below counts on the bar inside the window
    QMenu* popup = nullptr;
    QMenu* device = nullptr;
    std::map<std::string, QMenu*> popups;
    QString popupTitle;
    for (const MenuItemSpec& item : MenuItems()) {
        if (popup == nullptr || popupTitle != Tr(item.popup)) {
            popupTitle = Tr(item.popup);
            // Alt and the first letter open it; F, T and D are distinct.
            popup = m_menuBar->addMenu(QLatin1Char('&') + popupTitle);
            popups[item.popup] = popup;
        }
        QAction* action = popup->addAction(Tr(item.text));
        action->setData(item.id);
        action->setShortcut(CommandKeys::For(item.id));
        if (item.id == ID_DEVICE_BURN_FROM_BUFFER) {
            device = popup;
        }
        // The conversions work on files alone; every other command touches the board, buffer or link.
        const CommandGate::Kind kind = item.id == ID_TOOLS_TEXT_TO_BIN || item.id == ID_TOOLS_BIN_TO_TEXT
                                           ? CommandGate::Kind::Always
                                           : CommandGate::Kind::WhenIdle;
        m_gate.Register(action, kind);
        const auto handler = item.handler;
        connect(action, &QAction::triggered, this, [this, kind, handler] { Dispatch(kind, handler); });
    }
    device->addSeparator();
    QAction* stop = device->addAction(Tr(QT_TRANSLATE_NOOP("CFenroDlg", "Stop")));
    stop->setData(ID_DEVICE_STOP);
    stop->setShortcut(CommandKeys::For(ID_DEVICE_STOP));
    m_gate.Register(stop, CommandGate::Kind::WhileRunning);
    connect(stop, &QAction::triggered, this,
            [this] { Dispatch(CommandGate::Kind::WhileRunning, &CFenroDlg::OnStop); });
    AddSequenceCommands(*device);
    AddMenuAdditions(*popups.at("File"), *popups.at("Tools"));
    AddBurnChecks(*popups.at("Tools"));
    m_menuBar->setGeometry(0, 0, m_units.ToPixelsX(378), m_menuBar->sizeHint().height());

    // Window managers do not let a program add to the window menu, so the About entry is the
    // window's context menu.
    m_contextMenu = new QMenu(this);
    QAction* about = m_contextMenu->addAction(QStringLiteral("&О проекте Fenro..."));
    m_gate.Register(about, CommandGate::Kind::Always);
    connect(about, &QAction::triggered, this, &CFenroDlg::OnAboutBox);
}

void CFenroDlg::AddSequenceCommands(QMenu& device) {
    const struct {
        const char* text;
        int id;
        void (CFenroDlg::*handler)();
    } items[] = {
        {QT_TRANSLATE_NOOP("CFenroDlg", "List differences…"), ID_DEVICE_LIST_DIFFERENCES,
         &CFenroDlg::OnListDifferences},
        {QT_TRANSLATE_NOOP("CFenroDlg", "Auto program…"), ID_DEVICE_AUTO_PROGRAM, &CFenroDlg::OnAutoProgram},
        {QT_TRANSLATE_NOOP("CFenroDlg", "Verified read"), ID_DEVICE_VERIFIED_READ,
         &CFenroDlg::OnVerifiedRead},
    };
    device.addSeparator();
    for (const auto& item : items) {
        QAction* action = device.addAction(Tr(item.text));
        action->setData(item.id);
        action->setShortcut(CommandKeys::For(item.id));
        m_gate.Register(action, CommandGate::Kind::WhenIdle);
        const auto handler = item.handler;
        connect(action, &QAction::triggered, this,
                [this, handler] { Dispatch(CommandGate::Kind::WhenIdle, handler); });
        m_sequenceActions.push_back(action);
    }
}

int CFenroDlg::ClientTop() const {
    return m_menuBar->height();
}

void CFenroDlg::Place(QWidget* widget, const QRect& du, bool fixedHeight, TemplateLayout::Anchor anchor) {
    QRect px = m_units.ToPixels(du);
    if (!fixedHeight) {
        px.setHeight(widget->sizeHint().height()); // a combo box: its field; the list opens below
    }
    px.translate(0, ClientTop());
    widget->setGeometry(px);
    m_templateControls.push_back({widget, du});
    m_layout.Add(*widget, px, anchor);
}

void CFenroDlg::CreateControls() {
    // Template order, which is also the tab order.
    m_okButton = new QPushButton(QStringLiteral("ОК"), this);
    m_okButton->setDefault(true);
    Place(m_okButton, QRect(313, 31, 50, 14));
    connect(m_okButton, &QPushButton::clicked, this, &CFenroDlg::OnOK);

    m_cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    Place(m_cancelButton, QRect(314, 15, 50, 14));
    connect(m_cancelButton, &QPushButton::clicked, this, &CFenroDlg::OnCancel);

    const auto makeSelector = [this](const QRect& du) {
        auto* selector = new QComboBox(this);
        selector->setEditable(true);
        selector->setInsertPolicy(QComboBox::NoInsert); // typed text never adds an entry
        selector->setCompleter(nullptr);                // and is not completed to one
        selector->setMaxVisibleItems(VisibleEntries(du.height()));
        Place(selector, du, false);
        return selector;
    };
    const auto makeGroup = [this](const char* title, const QRect& du,
                                  TemplateLayout::Anchor anchor = TemplateLayout::Anchor::Fixed) {
        auto* group = new QGroupBox(Tr(title), this);
        group->setAttribute(Qt::WA_TransparentForMouseEvents); // a frame: clicks go to what is under it
        group->setFocusPolicy(Qt::NoFocus);
        // The title sits on the frame's top line, so the frame starts where the template puts it.
        group->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px;"
                                            " margin-top: 0.5em; }"
                                            "QGroupBox::title { subcontrol-origin: margin; left: 6px;"
                                            " padding: 0 2px; }"));
        Place(group, du, true, anchor);
        m_groupBoxes.push_back(group);
        return group;
    };

    m_portSelector = makeSelector(QRect(17, 17, 68, 67));
    // A pick is a choice from the list or a move on the focused selector, never typed text.
    SelectorGuard::Install(*m_portSelector, SelectorGuard::TypedText::NeverPicks);
    connect(m_portSelector, &QComboBox::activated, this, &CFenroDlg::OnPortSelEndOk);
    m_gate.Register(m_portSelector, CommandGate::Kind::WhenIdle);
    // The field is narrow: the tooltip names the whole port and what it is.
    connect(m_portSelector, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_portSelector->setToolTip(m_portSelector->itemData(index, Qt::ToolTipRole).toString());
    });
    makeGroup(QT_TRANSLATE_NOOP("CFenroDlg", "Connection Port"), QRect(7, 7, 84, 33));

    m_romTypeSelector = makeSelector(QRect(119, 18, 86, 233));
    SelectorGuard::Install(*m_romTypeSelector, SelectorGuard::TypedText::Selects);
    // An operation keeps the type it started with: a new choice during it would only mislead.
    m_gate.Register(m_romTypeSelector, CommandGate::Kind::WhenIdle);
    makeGroup(QT_TRANSLATE_NOOP("CFenroDlg", "Select ROM"), QRect(107, 7, 110, 33));

    m_bufferView = new QTableView(this);
    Place(m_bufferView, QRect(15, 61, 341, 143), true, TemplateLayout::Anchor::Grows);
    makeGroup(QT_TRANSLATE_NOOP("CFenroDlg", "Data in Buffer"), QRect(7, 46, 364, 181),
              TemplateLayout::Anchor::Grows);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setTextVisible(false);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    Place(m_progressBar, QRect(292, 229, 79, 14), true, TemplateLayout::Anchor::BottomRight);

    m_statusLine = new QLabel(Tr(QT_TRANSLATE_NOOP("CFenroDlg", "Op Type")), this);
    m_statusLine->setTextFormat(Qt::PlainText);
    m_paint = new PaintThrottle(*m_statusLine, *m_progressBar, this);
    m_statusLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(m_statusLine, QRect(7, 228, 244, 12), true, TemplateLayout::Anchor::Bottom);

    // Frames lie under the controls they surround.
    for (QGroupBox* group : m_groupBoxes) {
        group->lower();
    }
    QWidget* previous = nullptr;
    for (const TemplateControl& control : m_templateControls) {
        if (previous != nullptr) {
            setTabOrder(previous, control.widget);
        }
        previous = control.widget;
    }

    // The hex view: rows of one height (so a large buffer lays out at once), no row header, no editing.
    m_bufferModel = new HexViewModel(this);
    m_bufferView->setModel(m_bufferModel);
    m_bufferView->verticalHeader()->hide();
    m_bufferView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_bufferView->verticalHeader()->setDefaultSectionSize(m_bufferView->fontMetrics().height() + 2);
    m_bufferView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_bufferView->horizontalHeader()->setSectionsClickable(true);
    m_bufferView->horizontalHeader()->setHighlightSections(false);
    m_bufferView->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_bufferView->horizontalHeader()->setMinimumSectionSize(1);
    m_bufferView->horizontalHeader()->setStretchLastSection(false);
    m_bufferView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_bufferView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_bufferView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_bufferView->setShowGrid(false);
    m_bufferView->setWordWrap(false);
    m_bufferView->setCornerButtonEnabled(false);
    m_bufferView->setTabKeyNavigation(false);
    m_bufferMenu = new HexViewMenu(*m_bufferView, *m_bufferModel, *this,
                                   {[this](QMenu& menu, const QPoint& at) { RunContextMenu(menu, at); },
                                    [this] { m_session.ShowChecksums(); },
                                    {}});
    m_gate.Register(m_bufferMenu->ChecksumsAction(), CommandGate::Kind::WhenIdle); // a half-read buffer
    m_gate.Register(m_bufferMenu->CopyAction(), CommandGate::Kind::Always);
    m_gate.Register(m_bufferMenu->GoToAddressAction(), CommandGate::Kind::Always);
    m_bufferEditor =
        new HexEditor(*m_bufferView, *m_bufferModel, *m_bufferMenu, *this, m_session.Buffer().Bytes());
    for (QAction* edit : m_bufferEditor->EditingActions()) {
        m_gate.Register(edit, CommandGate::Kind::WhenIdle); // a burn would send the changed bytes
    }
    for (QAction* look : {m_bufferEditor->FindAction(), m_bufferEditor->FindNextAction(),
                          m_bufferEditor->FindPreviousAction(), m_bufferEditor->SelectAllAction(),
                          m_bufferEditor->ShowTextAction()}) {
        m_gate.Register(look, CommandGate::Kind::Always);
    }
    // The menu bar holds File, Tools and Device in that order.
    m_imageSplit = new ImageSplitCommands(*this, *m_menuBar->actions().at(1)->menu(),
                                          {*this, m_session, *m_bufferModel, m_unsavedEdits,
                                           [this](std::size_t size) { m_bufferEditor->Saved(size); },
                                           [this] { return m_gate.Allows(CommandGate::Kind::WhenIdle); }});
    // A merge during a burn would change the bytes still to be sent; a split writes files from the buffer.
    m_gate.Register(m_imageSplit->SplitAction(), CommandGate::Kind::WhenIdle);
    m_gate.Register(m_imageSplit->MergeAction(), CommandGate::Kind::WhenIdle);
    m_differenceMarks = new DifferenceMarks(*this, *m_bufferView, *m_bufferModel);
    m_gate.Register(m_differenceMarks->NextShortcut(), CommandGate::Kind::Always);
    m_gate.Register(m_differenceMarks->PreviousShortcut(), CommandGate::Kind::Always);
}

bool CFenroDlg::HasUnsavedEdits() const {
    return m_bufferEditor != nullptr && m_bufferEditor->HasUnsavedEdits();
}

void CFenroDlg::EditingFollowsOperation(bool wasBurning) {
    const OperationContext& context = m_session.Context();
    bool burned =
        wasBurning && context.state != OpBurn && m_session.Engine().LastOutcome() == Outcome::Success;
    // A checked burn or auto program goes on to its verify from the burn's ending: its burn step tells.
    burned = m_session.CheckedBurner().TakeBurned() || burned;
    burned = m_session.AutoProgrammer().TakeBurned() || burned;
    if (burned) {
        m_bufferEditor->Saved(static_cast<std::size_t>(RomTypeTable::Row(context.row).size));
    }
    m_bufferEditor->SetEditingEnabled(context.state == OpIdle);
}

void CFenroDlg::OnInitDialog() {
    m_timer.start();

    // Hex view columns: wide enough for their contents, and together no wider than the view.
    m_bufferModel->Clear();
    HexViewColumns::Fit(*m_bufferView);

    FillPortSelector();

    m_romTypeSelector->clear();
    for (const RomType& row : RomTypeTable::kRows) {
        m_romTypeSelector->insertItem(
            row.id, QString::fromUtf8(row.name.data(), static_cast<qsizetype>(row.name.size())));
    }
    m_romTypeSelector->setCurrentIndex(0);
}

int CFenroDlg::DoModal() {
    return exec();
}

// --- the window interface ---

void CFenroDlg::SetStatusText(const std::string& text) {
    m_paint->SetText(TrCore(text));
}

void CFenroDlg::SetProgressRange(int lower, int upper) {
    // An empty range would make QProgressBar show its busy animation; an empty bar is meant.
    m_progressBar->setRange(lower, std::max(upper, lower + 1));
}

void CFenroDlg::SetProgressPos(int pos) {
    // QProgressBar ignores a position outside its range; like a Windows progress bar, take the nearest end.
    m_paint->SetValue(std::clamp(pos, m_progressBar->minimum(), m_progressBar->maximum()));
}

void CFenroDlg::RepaintNow() {
    m_paint->Flush();
    m_statusLine->repaint();
    m_progressBar->repaint();
}

int CFenroDlg::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
    QMessageBox box(MessageBoxStyle::Icon(type),
                    caption.empty() ? QCoreApplication::applicationName() : TrCore(caption), TrCore(text),
                    MessageBoxStyle::Buttons(type), this);
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(MessageBoxStyle::EscapeButton(type));
    box.setDefaultButton((type & MB_BUTTONMASK) == MB_YESNO ? QMessageBox::Yes : QMessageBox::Ok);

    const bool keepTicking = m_tickDepth > 0 && m_timer.isActive() && !m_nestedTimer.isActive();
    if (keepTicking) {
        m_nestedTimer.start();
    }
    m_gate.Update(); // an ending's box: the operation is over
    m_paint->Flush();
    const int clicked = RunMessageBox(box);
    if (keepTicking) {
        m_nestedTimer.stop();
    }
    return MessageBoxStyle::Answer(type, clicked);
}

std::string CFenroDlg::AppName() const {
    return QCoreApplication::applicationName().toStdString();
}

void CFenroDlg::ClearBufferView() {
    m_bufferModel->Clear();
    m_bufferEditor->ViewRebuilt();
    m_bufferView->viewport()->update();
}

void CFenroDlg::ShowBuffer(std::span<const std::uint8_t> bytes) {
    m_paint->Flush();
    m_bufferModel->Show(bytes);
    m_bufferEditor->ViewRebuilt();
    m_bufferView->scrollToTop();
    m_bufferView->viewport()->update();
}

int CFenroDlg::SelectedIndex(const QComboBox& selector) {
    const QString text = selector.currentText();
    const int current = selector.currentIndex();
    if (current >= 0 && selector.itemText(current) == text) {
        return current;
    }
    return selector.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

int CFenroDlg::RomTypeIndex() const {
    return SelectedIndex(*m_romTypeSelector);
}

std::optional<std::string> CFenroDlg::SelectedPortName() const {
    // Only the entry picked from the list names a port; text typed over it means none is selected.
    const int index = m_portSelector->currentIndex();
    if (index < 0 || m_portSelector->currentText() != m_portSelector->itemText(index)) {
        return std::nullopt;
    }
    return QFile::encodeName(m_portSelector->itemText(index)).toStdString();
}

std::optional<std::string> CFenroDlg::ChooseFile(const FileChooserRequest& request) {
    const bool open = request.mode == FileChooserRequest::Mode::Open;
    QFileDialog dialog(this,
                       open ? Tr(QT_TRANSLATE_NOOP("CFenroDlg", "Open"))
                            : Tr(QT_TRANSLATE_NOOP("CFenroDlg", "Save As")),
                       LastFolder::Get());
    // Qt's own dialog on every desktop, so the suffix and overwrite rules below always hold.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!open) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite); // the command asks its own question
    }
    const QStringList filters = FileChooserFilter::ToNameFilters(request.filter) +
                                FileChooserFilter::ToNameFilters(request.moreFilters);
    dialog.setNameFilters(filters);
    // The filter last used, so the file just saved is listed; the first one the first time.
    const QString shown = LastFilter::Pick(filters);
    dialog.selectNameFilter(shown);
    dialog.setDefaultSuffix(filters.isEmpty() || shown == filters.first()
                                ? FileChooserFilter::DefaultSuffix(request.defaultExt)
                                : FileChooserFilter::SuffixOf(shown));
    if (!open) {
        // A name typed without an extension gets the one of the filter shown: "fw" under Intel HEX is fw.hex.
        connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(FileChooserFilter::SuffixOf(filter));
        });
    }
    const std::optional<QString> chosen = RunFileDialog(dialog);
    if (!chosen || chosen->isEmpty()) {
        return std::nullopt;
    }
    LastFolder::Remember(*chosen);
    LastFilter::Remember(filters, dialog.selectedNameFilter(), *chosen);
    return QFile::encodeName(*chosen).toStdString();
}

void CFenroDlg::Note(const std::string& text) {
    std::fprintf(stderr, "%s\n", TrCore(text).toLocal8Bit().constData());
}

void CFenroDlg::ShowDifferences(const DifferenceTable& table) {
    std::vector<std::uint16_t> addresses;
    addresses.reserve(table.rows.size());
    for (const DifferenceTable::Row& row : table.rows) {
        addresses.push_back(row.address);
    }
    m_bufferModel->Highlight(std::move(addresses));
    m_bufferView->viewport()->update();
    DifferencesDialog dialog(this, table, [this, text = table.Text()] { TextListFile::Save(*this, text); });
    KeepTicking([&] { RunDifferencesDialog(dialog); });
}

void CFenroDlg::KeepTicking(const std::function<void()>& modal) {
    const bool keepTicking = m_tickDepth > 0 && m_timer.isActive() && !m_nestedTimer.isActive();
    if (keepTicking) {
        m_nestedTimer.start();
    }
    modal();
    if (keepTicking) {
        m_nestedTimer.stop();
    }
}

void CFenroDlg::Sleep10ms() {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// --- modal steps ---

int CFenroDlg::RunMessageBox(QMessageBox& box) {
    return box.exec();
}

std::optional<QString> CFenroDlg::RunFileDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) {
        return std::nullopt;
    }
    return files.first();
}

void CFenroDlg::RunAboutBox(CAboutDlg& about) {
    about.exec();
}

void CFenroDlg::RunContextMenu(QMenu& menu, const QPoint& globalPos) {
    menu.exec(globalPos);
}

void CFenroDlg::RunDifferencesDialog(DifferencesDialog& dialog) {
    dialog.exec();
}

bool CFenroDlg::RunAutoProgramDialog(AutoProgramDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

// --- handlers ---

void CFenroDlg::OnTimer() {
    if (m_fastPace.Busy()) {
        return; // the steps are the fast pace's; idle ticks come again with its ending
    }
    ++m_tickDepth;
    const bool burning = m_session.Context().state == OpBurn;
    m_session.Tick();
    EditingFollowsOperation(burning);
    --m_tickDepth;
    m_gate.Update();
}

void CFenroDlg::OnClose() {
    m_fastPace.Abandon();
    m_session.Shutdown();
    m_timer.stop();
    m_nestedTimer.stop();
    done(QDialog::Accepted);
}

bool CFenroDlg::StopRequested() const {
    return m_stop != nullptr && m_stop->Requested();
}

void CFenroDlg::WatchStopSignal(const StopSignal& stop) {
    m_stop = &stop;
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
    QMessageBox box(QMessageBox::Question, QStringLiteral("Fenro"),
                    Tr(QT_TRANSLATE_NOOP("CFenroDlg", "An operation is running. Stop it and close?")),
                    QMessageBox::Yes | QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(Tr(QT_TRANSLATE_NOOP("CFenroDlg", "Stop and close")));
    box.button(QMessageBox::Cancel)->setText(Tr(QT_TRANSLATE_NOOP("CFenroDlg", "Cancel")));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    m_paint->Flush();
    if (RunMessageBox(box) != QMessageBox::Yes) {
        return false; // Cancel, or a signal that closed the window meanwhile
    }
    OnStop(); // its box says where it stopped
    m_gate.Update();
    return true;
}

void CFenroDlg::contextMenuEvent(QContextMenuEvent* event) {
    // A click offers the About entry only on the free area of the window and the menu bar; from the
    // keyboard (Shift+F10, the Menu key) it is what the focused control passes on when it has no menu.
    QWidget* child = childAt(event->pos());
    if (event->reason() != QContextMenuEvent::Keyboard && child != nullptr && child != m_menuBar &&
        !m_menuBar->isAncestorOf(child)) {
        event->ignore();
        return;
    }
    event->accept();
    RunContextMenu(*m_contextMenu, event->globalPos());
}

void CFenroDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_menuBar->setGeometry(0, 0, width(), m_menuBar->height());
    // At the template's size every control is where the template puts it; more room goes to the hex view.
    m_layout.Apply(QSize(width() - m_units.ToPixelsX(378), height() - ClientTop() - m_units.ToPixelsY(268)));
    HexViewColumns::Fit(*m_bufferView);
}

void CFenroDlg::Dispatch(CommandGate::Kind kind, void (CFenroDlg::*handler)()) {
    if (m_gate.Allows(kind)) {
        (this->*handler)();
    }
    m_gate.Update();
}

void CFenroDlg::OnAboutBox() {
    CAboutDlg about(this);
    RunAboutBox(about);
}

void CFenroDlg::OnReadToBuffer() {
    if (m_unsavedEdits.MayDiscard()) {
        m_session.ReadFileToBuffer();
    }
}
void CFenroDlg::OnWriteFromBuffer() {
    if (m_session.WriteBufferToFile() == Outcome::Success) {
        m_bufferEditor->Saved(static_cast<std::size_t>(RomTypeTable::Row(RomTypeIndex()).size));
    }
}
void CFenroDlg::OnCompareToBuffer() {
    m_session.CompareFileToBuffer();
}
void CFenroDlg::OnTextToBin() {
    m_session.TextToBin();
}
void CFenroDlg::OnBinToText() {
    m_session.BinToText();
}
void CFenroDlg::OnBurnFromBuffer() {
    // Both off: the burn as it always was, the question and the burn alone.
    m_session.BurnDevice(
        {false, m_checkBeforeBurningAction->isChecked(), m_verifyAfterBurningAction->isChecked()});
    StartedOperation();
    EditingFollowsOperation();
}
void CFenroDlg::OnReadDevice() {
    if (m_unsavedEdits.MayDiscard()) {
        m_session.ReadDevice();
        StartedOperation();
        EditingFollowsOperation();
    }
}
void CFenroDlg::OnBlankCheck() {
    if (m_unsavedEdits.MayDiscard()) {
        m_session.BlankCheck();
        StartedOperation();
        EditingFollowsOperation();
    }
}
void CFenroDlg::OnCompareDevice() {
    m_session.CompareDevice();
    StartedOperation();
    EditingFollowsOperation();
}
void CFenroDlg::OnErase() {
    m_session.Erase();
}
void CFenroDlg::OnRunAddressCount() {
    m_session.RunAddressCount();
}
void CFenroDlg::OnRestartProgrammator() {
    m_session.RestartProgrammator();
}
void CFenroDlg::OnStop() {
    m_session.StopDeviceSequences(); // no further step starts
    if (m_fastPace.Active()) {
        m_fastPace.Stop();
        return;
    }
    m_session.StopOperation();
}

void CFenroDlg::OnListDifferences() {
    m_session.ListDifferences();
    StartedOperation();
}
void CFenroDlg::OnAutoProgram() {
    const int row = RomTypeIndex();
    if (RomTypeTable::IsRow(row)) {
        AutoProgramDialog dialog(this, row);
        if (!RunAutoProgramDialog(dialog)) {
            return; // Cancel: nothing happens
        }
        m_session.AutoProgramDevice(row, dialog.Steps());
        StartedOperation();
        EditingFollowsOperation();
        return;
    }
    m_session.AutoProgramDevice(row, {}); // "Unsupported Device!"
}
void CFenroDlg::OnVerifiedRead() {
    if (m_unsavedEdits.MayDiscard()) {
        m_session.VerifiedReadDevice();
        StartedOperation();
        EditingFollowsOperation();
    }
}

void CFenroDlg::OnReScanSerialPorts() {
    m_session.ReScanSerialPorts();
    ListPorts();
}

void CFenroDlg::OnPortSelEndOk() {
    m_session.PortPicked();
}

void CFenroDlg::FillPortSelector() {
    m_portSelector->clear();
    m_session.Ports().Scan();
    ListPorts();
}

void CFenroDlg::ListPorts() {
    m_portSelector->clear();
    m_portSelector->clearEditText();
    const PortList& ports = m_session.Ports();
    const std::vector<std::string>& names = ports.Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int index = static_cast<int>(i);
        m_portSelector->insertItem(index, QFile::decodeName(QByteArray::fromStdString(names[i])));
        m_portSelector->setItemData(
            index, QFile::decodeName(QByteArray::fromStdString(ports.Description(index))), Qt::ToolTipRole);
    }
    if (!names.empty()) {
        m_portSelector->setCurrentIndex(0);
    }
    // The first insert made entry 0 current before it had its tooltip.
    m_portSelector->setToolTip(
        m_portSelector->itemData(m_portSelector->currentIndex(), Qt::ToolTipRole).toString());
}

// --- additions ---

void CFenroDlg::AddMenuAdditions(QMenu& file, QMenu& tools) {
    file.addSeparator();
    QMenu* recent = file.addMenu(Tr(QT_TRANSLATE_NOOP("CFenroDlg", "Recent Files")));
    m_recentFilesAction = recent->menuAction();
    m_recentFiles = new RecentFiles(
        *recent, [this](const QString& path) { ReadGivenFile(path); }, this);

    tools.addSeparator();
    m_operationLogAction = tools.addAction(Tr(QT_TRANSLATE_NOOP("CFenroDlg", "Operation log…")));
    m_gate.Register(m_recentFilesAction, CommandGate::Kind::WhenIdle); // and so its entries
    m_gate.Register(m_operationLogAction, CommandGate::Kind::Always);
    connect(m_operationLogAction, &QAction::triggered, this, &CFenroDlg::OnOperationLog);

    // Greyed while an operation runs, so a running operation never changes pace.
    m_fastPaceAction = tools.addAction(Tr(QT_TRANSLATE_NOOP("CFenroDlg", "Fast pace")));
    m_fastPaceAction->setCheckable(true);
    m_fastPaceAction->setChecked(FastPaceSetting::Load());
    m_gate.Register(m_fastPaceAction, CommandGate::Kind::WhenIdle);
    connect(m_fastPaceAction, &QAction::triggered, this,
            [this] { Dispatch(CommandGate::Kind::WhenIdle, &CFenroDlg::OnFastPace); });
}

void CFenroDlg::OnFastPace() {
    FastPaceSetting::Save(m_fastPaceAction->isChecked());
}

void CFenroDlg::AddBurnChecks(QMenu& tools) {
    const struct {
        const char* text;
        BurnCheckSetting::Item item;
        QAction** action;
    } items[] = {
        {QT_TRANSLATE_NOOP("CFenroDlg", "Check before burning"), BurnCheckSetting::Item::CheckBeforeBurning,
         &m_checkBeforeBurningAction},
        {QT_TRANSLATE_NOOP("CFenroDlg", "Verify after burning"), BurnCheckSetting::Item::VerifyAfterBurning,
         &m_verifyAfterBurningAction},
    };
    for (const auto& item : items) {
        QAction* action = tools.addAction(Tr(item.text));
        action->setCheckable(true);
        action->setChecked(BurnCheckSetting::Load(item.item));
        m_gate.Register(action, CommandGate::Kind::WhenIdle); // a running burn keeps what it started with
        connect(action, &QAction::triggered, this,
                [this] { Dispatch(CommandGate::Kind::WhenIdle, &CFenroDlg::OnBurnChecks); });
        *item.action = action;
    }
}

void CFenroDlg::OnBurnChecks() {
    BurnCheckSetting::Save(BurnCheckSetting::Item::CheckBeforeBurning,
                           m_checkBeforeBurningAction->isChecked());
    BurnCheckSetting::Save(BurnCheckSetting::Item::VerifyAfterBurning,
                           m_verifyAfterBurningAction->isChecked());
}

void CFenroDlg::StartedOperation() {
    m_fastPaceBurning = m_session.Context().state == OpBurn;
    if (m_fastPaceAction->isChecked() && m_session.Engine().IsRunning() && m_fastPace.Take()) {
        if (m_fastPace.Active()) {
            m_timer.stop(); // its ticks would only return: the steps are the fast pace's
        }
        m_paint->SetThrottled(m_fastPace.Active());
        m_gate.Update();
    }
}

void CFenroDlg::CommandEnded(const CommandRecord& record) {
    m_log.Add(record);
    const bool imageFile =
        record.kind == CommandRecord::Kind::FileLoad || record.kind == CommandRecord::Kind::FileWrite;
    if (imageFile && record.outcome == Outcome::Success && !record.target.empty()) {
        m_recentFiles->Add(
            QFileInfo(QFile::decodeName(QByteArray::fromStdString(record.target))).absoluteFilePath());
    }
}

void CFenroDlg::OnOperationLog() {
    if (m_logWindow == nullptr) {
        m_logWindow = new OperationLogWindow(this, m_log, *this);
    }
    m_logWindow->show();
    m_logWindow->raise();
    m_logWindow->activateWindow();
}

void CFenroDlg::ReadGivenFile(const QString& path) {
    if (!m_gate.Allows(CommandGate::Kind::WhenIdle) || !MayReplaceBuffer()) {
        return;
    }
    const Outcome outcome = m_session.ReadGivenFileToBuffer(QFile::encodeName(path).toStdString());
    if (outcome == Outcome::FileError && !QFileInfo::exists(path)) {
        m_recentFiles->Remove(path);
    }
    m_gate.Update();
}

void CFenroDlg::DropFiles(const QMimeData& dropped) {
    const FileDrop::Verdict verdict = FileDrop::Judge(dropped);
    if (verdict.refusal != nullptr) {
        MessageBox(verdict.refusal, "Read File", MB_OK | MB_ICONEXCLAMATION);
    } else if (verdict.file) {
        ReadGivenFile(*verdict.file);
    }
}

void CFenroDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (m_gate.Allows(CommandGate::Kind::WhenIdle) && event->mimeData() != nullptr &&
        FileDrop::Offers(*event->mimeData())) {
        event->acceptProposedAction();
    }
}

void CFenroDlg::dropEvent(QDropEvent* event) {
    if (!m_gate.Allows(CommandGate::Kind::WhenIdle) || event->mimeData() == nullptr) {
        return;
    }
    event->acceptProposedAction();
    DropFiles(*event->mimeData());
}

} // namespace fenro
