#include "app/HexViewMenu.h"

#include "app/HexViewModel.h"
#include "app/QtMenus.h"
#include "commands/CommandId.h"
#include "ui/WindowInterface.h"

#include <QCoreApplication>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>

#include <algorithm>

namespace fenro {

namespace {

constexpr const char* kGoToCaption = "Go to address";

} // namespace

HexViewMenu::HexViewMenu(QTableView& view, HexViewModel& model, WindowInterface& ui, Hooks hooks)
    : QObject(&view), m_view(view), m_model(model), m_ui(ui), m_hooks(std::move(hooks)),
      m_menu(new QMenu(&view)) {
    m_copy = m_menu->addAction(QtMenus::Text(ID_VIEW_COPY));
    m_checksums = m_menu->addAction(QtMenus::Text(ID_VIEW_CHECKSUMS));
    m_goTo = m_menu->addAction(QtMenus::Text(ID_VIEW_GO_TO_ADDRESS));
    connect(m_copy, &QAction::triggered, this, &HexViewMenu::Copy);
    connect(m_checksums, &QAction::triggered, this, [this] {
        if (m_hooks.showChecksums) {
            m_hooks.showChecksums();
        }
    });
    connect(m_goTo, &QAction::triggered, this, &HexViewMenu::GoToAddress);
    // Mouse requests reach the viewport, keyboard requests the focused view itself.
    m_view.installEventFilter(this);
    m_view.viewport()->installEventFilter(this);
}

HexViewMenu::~HexViewMenu() = default;

bool HexViewMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu || (watched != &m_view && watched != m_view.viewport())) {
        return QObject::eventFilter(watched, event);
    }
    auto* request = static_cast<QContextMenuEvent*>(event);
    QPoint globalPos = request->globalPos();
    if (request->reason() == QContextMenuEvent::Keyboard) {
        // At the current row, or the view's top left corner when there is none.
        const QRect row = m_view.visualRect(m_view.currentIndex());
        globalPos = m_view.viewport()->mapToGlobal(row.isValid() ? row.center() : QPoint(0, 0));
    }
    request->accept();
    if (m_hooks.runMenu) {
        m_hooks.runMenu(*m_menu, globalPos);
    }
    return true;
}

QString HexViewMenu::SelectedRowsText() const {
    std::vector<int> rows;
    if (const QItemSelectionModel* selection = m_view.selectionModel()) {
        for (const QModelIndex& index : selection->selectedIndexes()) {
            rows.push_back(index.row());
        }
    }
    if (rows.empty() && m_view.currentIndex().isValid()) {
        rows.push_back(m_view.currentIndex().row());
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QString text;
    for (const int row : rows) {
        QStringList cells;
        for (int column = 0; column < HexViewModel::kColumnCount; ++column) {
            const QString cell = m_model.data(m_model.index(row, column)).toString();
            if (!cell.isEmpty()) {
                cells << cell;
            }
        }
        text += cells.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text;
}

QString HexViewMenu::CopiedText() const {
    std::vector<std::size_t> addresses;
    std::vector<int> rows;
    if (const QItemSelectionModel* selection = m_view.selectionModel()) {
        for (const QModelIndex& index : selection->selectedIndexes()) {
            if (const auto address = m_model.AddressOf(index)) {
                addresses.push_back(*address);
                rows.push_back(index.row());
            }
        }
    }
    std::sort(addresses.begin(), addresses.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::size_t wholeRowBytes = 0;
    for (const int row : rows) {
        const std::size_t first = static_cast<std::size_t>(row) * HexViewModel::kBytesPerRow;
        wholeRowBytes += std::min<std::size_t>(HexViewModel::kBytesPerRow, m_model.ByteCount() - first);
    }
    if (addresses.size() == wholeRowBytes) {
        return SelectedRowsText(); // no byte, or every byte of each row
    }
    QStringList bytes;
    for (const std::size_t address : addresses) {
        bytes << m_model.data(m_model.IndexOf(address)).toString();
    }
    return bytes.join(QLatin1Char(' '));
}

void HexViewMenu::Copy() {
    const QString text = CopiedText();
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

void HexViewMenu::GoToAddress() {
    std::optional<QString> typed;
    if (m_hooks.askAddress) {
        typed = m_hooks.askAddress();
    } else {
        bool ok = false;
        const QString text = QInputDialog::getText(
            &m_view, QCoreApplication::translate("CoreTexts", kGoToCaption),
            QCoreApplication::translate("HexViewMenu", "Address (hex):"), QLineEdit::Normal, QString(), &ok);
        if (ok) {
            typed = text;
        }
    }
    if (!typed) {
        return;
    }
    QString digits = typed->trimmed();
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        digits = digits.mid(2);
    }
    bool valid = !digits.isEmpty() && digits.size() <= 8;
    const unsigned long address = valid ? digits.toULong(&valid, 16) : 0;
    if (!valid) {
        m_ui.MessageBox("Not a hexadecimal address: " + typed->toStdString(), kGoToCaption,
                        MB_ICONEXCLAMATION);
        return;
    }
    if (address >= m_model.ByteCount()) {
        m_ui.MessageBox(QString::asprintf("No row of the view holds address %04lX.", address).toStdString(),
                        kGoToCaption, MB_ICONEXCLAMATION);
        return;
    }
    // The byte's own cell, so the next two hex digits typed overwrite it.
    const QModelIndex index = m_model.IndexOf(address);
    m_view.setCurrentIndex(index);
    m_view.selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    m_view.scrollTo(index, QAbstractItemView::PositionAtTop);
    m_view.setFocus();
}

} // namespace fenro
