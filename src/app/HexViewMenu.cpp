/*
 * Builds the hex view's context menu and carries out its Copy, Checksums and Go to address items.
 * An event filter on both the view and its viewport catches context-menu requests and passes the
 * menu and a global position to the runMenu hook. Copy turns the selection into row numbers and
 * byte addresses and gives both, with the model's bytes, to HexCopy to form the text. Go to
 * address asks through the askAddress hook, or through a Qt input dialog when the hook is unset.
 * It then lets HexCommands check the typed text against the byte count.
 */
#include "app/HexViewMenu.h"

#include "app/HexViewModel.h"
#include "app/QtMenus.h"
#include "commands/CommandId.h"
#include "hexedit/HexCommands.h"
#include "hexedit/HexCopy.h"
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

HexViewMenu::HexViewMenu(QTableView& view, HexViewModel& model, WindowInterface& ui, Hooks hooks)
    : QObject(&view), m_view(view), m_model(model), m_ui(ui), m_hooks(std::move(hooks)),
      m_menu(new QMenu(&view)) {
    m_copy = m_menu->addAction(QtMenus::Text(ID_VIEW_COPY));
    m_checksums = m_menu->addAction(QtMenus::Text(ID_VIEW_CHECKSUMS));
    m_goTo = m_menu->addAction(QtMenus::Text(ID_VIEW_GO_TO_ADDRESS));
    connect(m_copy, &QAction::triggered, this, &HexViewMenu::Copy);
    // Checksums does nothing when no showChecksums hook was given.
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
    // Only context-menu events from the view or its viewport are handled here; every other event
    // goes on unchanged.
    if (event->type() != QEvent::ContextMenu || (watched != &m_view && watched != m_view.viewport())) {
        return QObject::eventFilter(watched, event);
    }
    auto* request = static_cast<QContextMenuEvent*>(event);
    QPoint globalPos = request->globalPos();
    // A keyboard request carries the mouse position, which may be anywhere, so the menu opens at
    // the current cell instead.
    if (request->reason() == QContextMenuEvent::Keyboard) {
        // At the current row, or the view's top left corner when there is none.
        const QRect row = m_view.visualRect(m_view.currentIndex());
        globalPos = m_view.viewport()->mapToGlobal(row.isValid() ? row.center() : QPoint(0, 0));
    }
    // The event is consumed even when runMenu is unset, so the view never gets its own
    // context-menu handling.
    request->accept();
    if (m_hooks.runMenu) {
        m_hooks.runMenu(*m_menu, globalPos);
    }
    return true;
}

std::vector<std::size_t> HexViewMenu::SelectedRows() const {
    std::vector<std::size_t> rows;
    if (const QItemSelectionModel* selection = m_view.selectionModel()) {
        // Cells in the address and text columns count too, so a row chosen by its address is
        // included.
        for (const QModelIndex& index : selection->selectedIndexes()) {
            rows.push_back(static_cast<std::size_t>(index.row()));
        }
    }
    if (rows.empty() && m_view.currentIndex().isValid()) {
        rows.push_back(static_cast<std::size_t>(m_view.currentIndex().row()));
    }
    // selectedIndexes yields one index per cell, so a fully selected row appears nine times;
    // sorting and unique leave each row once.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QString HexViewMenu::SelectedRowsText() const {
    return QString::fromStdString(HexCopy::RowsText(SelectedRows(), m_model.Bytes()));
}

QString HexViewMenu::CopiedText() const {
    std::vector<std::size_t> addresses;
    if (const QItemSelectionModel* selection = m_view.selectionModel()) {
        // Only byte cells give addresses; AddressOf returns nothing for the address and text
        // columns.
        for (const QModelIndex& index : selection->selectedIndexes()) {
            if (const auto address = m_model.AddressOf(index)) {
                addresses.push_back(*address);
            }
        }
    }
    std::sort(addresses.begin(), addresses.end());
    return QString::fromStdString(HexCopy::Text(SelectedRows(), addresses, m_model.Bytes()));
}

void HexViewMenu::Copy() {
    const QString text = CopiedText();
    // Empty text leaves the clipboard as it was.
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
            &m_view, QCoreApplication::translate("CoreTexts", HexCommands::kGoToCaption),
            QCoreApplication::translate("HexViewMenu", "Address (hex):"), QLineEdit::Normal, QString(), &ok);
        if (ok) {
            typed = text;
        }
    }
    // A cancelled prompt, from either the hook or the dialog, ends here without touching the view.
    if (!typed) {
        return;
    }
    const std::optional<std::size_t> address =
        HexCommands::GoToAddress(typed->toStdString(), m_model.ByteCount(), m_ui);
    // No address from HexCommands::GoToAddress leaves the selection and the current cell
    // unchanged.
    if (!address) {
        return;
    }
    // The byte's own cell, so the next two hex digits typed overwrite it.
    const QModelIndex index = m_model.IndexOf(*address);
    m_view.setCurrentIndex(index);
    // ClearAndSelect drops the old selection, so the byte is the only selected cell; focus moves
    // to the view so typing reaches it.
    m_view.selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    m_view.scrollTo(index, QAbstractItemView::PositionAtTop);
    m_view.setFocus();
}

} // namespace fenro
