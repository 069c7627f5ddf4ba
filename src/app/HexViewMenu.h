#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QPoint;
class QTableView;

namespace fenro {

class HexViewModel;
class WindowInterface;

// The hex view's context menu: "Copy" (whole selected rows as text, one row a line, as shown; other
// selected cells as their bytes), "Checksums…" and "Go to address…" (the byte's cell becomes the current
// one, ready for typing). It opens on a right click, on the
// Menu key and on any keyboard context-menu request (Shift+F10) that reaches the view.
class HexViewMenu : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        std::function<void(QMenu&, const QPoint&)> runMenu; // shows the menu at a global position
        std::function<void()> showChecksums;
        // Asks for the address; nothing when the user cancels. Unset: a Qt input dialog.
        std::function<std::optional<QString>()> askAddress;
    };

    HexViewMenu(QTableView& view, HexViewModel& model, WindowInterface& ui, Hooks hooks);
    ~HexViewMenu() override;

    QMenu* Menu() const { return m_menu; }
    QAction* CopyAction() const { return m_copy; }
    QAction* ChecksumsAction() const { return m_checksums; }
    QAction* GoToAddressAction() const { return m_goTo; }
    void SetAddressPrompt(std::function<std::optional<QString>()> ask) {
        m_hooks.askAddress = std::move(ask);
    }

    // "0000 01 02 03 04 05 06 07 08", a line per row that holds a selected cell (the current row when
    // none is selected).
    QString SelectedRowsText() const;
    // The text Copy puts on the clipboard: the rows as above when every selected row is selected whole
    // (or only by its address), else the selected bytes in address order ("0A 1B 2C").
    QString CopiedText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rows that hold a selected cell, ascending; the current row when none is selected.
    std::vector<std::size_t> SelectedRows() const;
    void Copy();
    void GoToAddress();

    QTableView& m_view;
    HexViewModel& m_model;
    WindowInterface& m_ui;
    Hooks m_hooks;
    QMenu* m_menu;
    QAction* m_copy;
    QAction* m_checksums;
    QAction* m_goTo;
};

} // namespace fenro
