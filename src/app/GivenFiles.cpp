/*
 * Sends every file given to the window, whether picked from the recent-files menu or dropped on
 * it, to one reader. The reader is handed the recent list and the gate's core, and an event filter
 * on the window catches the drags.
 */
#include "app/GivenFiles.h"

#include "app/FileDrop.h"
#include "app/RecentFiles.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace fenro {

GivenFiles::GivenFiles(QWidget& window, QMenu& recentMenu, ProgrammerSession& session, QtCommandGate& gate,
                       const UnsavedEditsCheck& unsavedEdits, WindowInterface& ui)
    : QObject(&window), m_recent(new RecentFiles(
                            recentMenu, [this](const QString& path) { Read(path); }, this)),
      m_reader(session, gate.Core(), unsavedEdits, ui, m_recent->List()) {
    window.setAcceptDrops(true);
    // Drops are switched on, and this filter watches the window's drag and drop events.
    window.installEventFilter(this);
}

void GivenFiles::Read(const QString& path) {
    m_reader.Read(path.toStdString());
}

void GivenFiles::Drop(const QMimeData& dropped) {
    if (FileDrop::Offers(dropped)) {
        m_reader.Drop(FileDrop::Paths(dropped));
    }
}

bool GivenFiles::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        // The drag is accepted only while the reader accepts and only local files are offered;
        // otherwise the cursor shows a refusal. Returning true keeps the window from handling it.
        if (m_reader.Accepting() && enter->mimeData() != nullptr && FileDrop::Offers(*enter->mimeData())) {
            enter->acceptProposedAction();
        }
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // Drop checks again that only local files are offered before it passes their paths on.
        if (m_reader.Accepting() && drop->mimeData() != nullptr) {
            drop->acceptProposedAction();
            Drop(*drop->mimeData());
        }
        return true;
    }
    // Any other event goes on as usual.
    return QObject::eventFilter(watched, event);
}

} // namespace fenro
