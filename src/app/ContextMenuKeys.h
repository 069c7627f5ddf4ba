#pragma once

#include <QObject>

class QWidget;

namespace fenro {

// Shift+F10 and the Menu key open a context menu, as on any Linux desktop: a keyboard context-menu event
// goes to the widget that has the focus, so a widget with a menu of its own shows it, and one without
// passes it on to the window, which shows its own. Watches only the keys of one window.
class ContextMenuKeys : public QObject {
    Q_OBJECT

public:
    // Installed on the application for window's widgets; lives as long as window.
    static void Install(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ContextMenuKeys(QWidget& window);
    QWidget& m_window;
};

} // namespace fenro
