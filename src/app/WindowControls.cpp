#include "app/WindowControls.h"

#include "app/HexViewColumns.h"
#include "app/HexViewModel.h"
#include "app/PaintThrottle.h"
#include "app/SelectorGuard.h"
#include "programmer/RomTypeTable.h"
#include "serial/PortList.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace fenro {

namespace {

// The list of a combo box below its edit field: its template height counts the field (about 14 units)
// and then one line of 8 units per entry.
int VisibleEntries(int templateHeightDu) {
    return std::max(1, (templateHeightDu - 14) / 8);
}

QString Tr(const char* text) {
    return QCoreApplication::translate("CFenroDlg", text);
}

int SelectedIndex(const QComboBox& selector) {
    const QString text = selector.currentText();
    const int current = selector.currentIndex();
    if (current >= 0 && selector.itemText(current) == text) {
        return current;
    }
    return selector.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

WindowControls::WindowControls(QDialog& window, QMenuBar& bar, QtCommandGate& gate,
                               std::function<void()> portPicked)
    : m_window(window), m_bar(bar), m_units(DialogUnits::FromFont(window.font())) {
    using Anchor = TemplateLayout::Anchor;
    // Template order, which is also the tab order. "ОК" and "Отмена" do nothing, as Enter and Escape.
    m_okButton = new QPushButton(QStringLiteral("ОК"), &window);
    m_okButton->setDefault(true);
    Place(m_okButton, QRect(313, 31, 50, 14));
    m_cancelButton = new QPushButton(QStringLiteral("Отмена"), &window);
    Place(m_cancelButton, QRect(314, 15, 50, 14));

    m_portSelector = MakeSelector(QRect(17, 17, 68, 67));
    // A pick is a choice from the list or a move on the focused selector, never typed text.
    SelectorGuard::Install(*m_portSelector, SelectorGuard::TypedText::NeverPicks);
    QObject::connect(m_portSelector, &QComboBox::activated, &window,
                     [pick = std::move(portPicked)] { pick(); });
    gate.Register(m_portSelector, CommandGate::Kind::WhenIdle);
    // The field is narrow: the tooltip names the whole port and what it is.
    QObject::connect(m_portSelector, &QComboBox::currentIndexChanged, &window, [this](int index) {
        m_portSelector->setToolTip(m_portSelector->itemData(index, Qt::ToolTipRole).toString());
    });
    MakeGroup(QT_TRANSLATE_NOOP("CFenroDlg", "Connection Port"), QRect(7, 7, 84, 33), Anchor::Fixed);

    m_romTypeSelector = MakeSelector(QRect(119, 18, 86, 233));
    SelectorGuard::Install(*m_romTypeSelector, SelectorGuard::TypedText::Selects);
    // An operation keeps the type it started with: a new choice during it would only mislead.
    gate.Register(m_romTypeSelector, CommandGate::Kind::WhenIdle);
    MakeGroup(QT_TRANSLATE_NOOP("CFenroDlg", "Select ROM"), QRect(107, 7, 110, 33), Anchor::Fixed);

    m_bufferView = new QTableView(&window);
    Place(m_bufferView, QRect(15, 61, 341, 143), true, Anchor::Grows);
    MakeGroup(QT_TRANSLATE_NOOP("CFenroDlg", "Data in Buffer"), QRect(7, 46, 364, 181), Anchor::Grows);

    m_progressBar = new QProgressBar(&window);
    m_progressBar->setTextVisible(false);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    Place(m_progressBar, QRect(292, 229, 79, 14), true, Anchor::BottomRight);

    m_statusLine = new QLabel(Tr(QT_TRANSLATE_NOOP("CFenroDlg", "Op Type")), &window);
    m_statusLine->setTextFormat(Qt::PlainText);
    m_paint = new PaintThrottle(*m_statusLine, *m_progressBar, &window);
    m_statusLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(m_statusLine, QRect(7, 228, 244, 12), true, Anchor::Bottom);

    // Frames lie under the controls they surround.
    for (QGroupBox* group : m_groupBoxes) {
        group->lower();
    }
    QWidget* previous = nullptr;
    for (const TemplateControl& control : m_templateControls) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, control.widget);
        }
        previous = control.widget;
    }
    SetUpBufferView();
}

QComboBox* WindowControls::MakeSelector(const QRect& du) {
    auto* selector = new QComboBox(&m_window);
    selector->setEditable(true);
    selector->setInsertPolicy(QComboBox::NoInsert); // typed text never adds an entry
    selector->setCompleter(nullptr);                // and is not completed to one
    selector->setMaxVisibleItems(VisibleEntries(du.height()));
    Place(selector, du, false);
    return selector;
}

void WindowControls::MakeGroup(const char* title, const QRect& du, TemplateLayout::Anchor anchor) {
    auto* group = new QGroupBox(Tr(title), &m_window);
    group->setAttribute(Qt::WA_TransparentForMouseEvents); // a frame: clicks go to what is under it
    group->setFocusPolicy(Qt::NoFocus);
    // The title sits on the frame's top line, so the frame starts where the template puts it.
    group->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px;"
                                        " margin-top: 0.5em; }"
                                        "QGroupBox::title { subcontrol-origin: margin; left: 6px;"
                                        " padding: 0 2px; }"));
    Place(group, du, true, anchor);
    m_groupBoxes.push_back(group);
}

void WindowControls::SetUpBufferView() {
    // The hex view: rows of one height (so a large buffer lays out at once), no row header, no editing.
    m_bufferModel = new HexViewModel(&m_window);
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
}

int WindowControls::ClientTop() const {
    return m_bar.height();
}

void WindowControls::Place(QWidget* widget, const QRect& du, bool fixedHeight,
                           TemplateLayout::Anchor anchor) {
    QRect px = m_units.ToPixels(du);
    if (!fixedHeight) {
        px.setHeight(widget->sizeHint().height()); // a combo box: its field; the list opens below
    }
    px.translate(0, ClientTop());
    widget->setGeometry(px);
    m_templateControls.push_back({widget, du});
    m_layout.Add(*widget, px, anchor);
}

void WindowControls::Resized() {
    m_bar.setGeometry(0, 0, m_window.width(), m_bar.height());
    // At the template's size every control is where the template puts it; more room goes to the hex view.
    m_layout.Apply(QSize(m_window.width() - m_units.ToPixelsX(kWidthDu),
                         m_window.height() - ClientTop() - m_units.ToPixelsY(kHeightDu)));
    HexViewColumns::Fit(*m_bufferView);
}

void WindowControls::ListPorts(const PortList& ports) {
    m_portSelector->clear();
    m_portSelector->clearEditText();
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

void WindowControls::ListRomTypes() {
    m_romTypeSelector->clear();
    for (const RomType& row : RomTypeTable::kRows) {
        m_romTypeSelector->insertItem(
            row.id, QString::fromUtf8(row.name.data(), static_cast<qsizetype>(row.name.size())));
    }
    m_romTypeSelector->setCurrentIndex(0);
}

int WindowControls::RomTypeIndex() const {
    return SelectedIndex(*m_romTypeSelector);
}

std::optional<std::string> WindowControls::SelectedPortName() const {
    // Only the entry picked from the list names a port; text typed over it means none is selected.
    const int index = m_portSelector->currentIndex();
    if (index < 0 || m_portSelector->currentText() != m_portSelector->itemText(index)) {
        return std::nullopt;
    }
    return QFile::encodeName(m_portSelector->itemText(index)).toStdString();
}

} // namespace fenro
