#pragma once

#include "app/QtCommandGate.h"

#include <QObject>
#include <QString>

class QMenu;
class QMimeData;
class QWidget;

namespace fenro {

class ProgrammerSession;
class RecentFiles;
class UnsavedEditsCheck;
class WindowInterface;
struct CommandRecord;

// Image files given to the window other than through File > "Read to Buffer": a pick from File >
// "Recent Files" and files dropped onto the window. Both are taken only while no operation runs, and
// asked before they replace unsaved edits. The image files read, burned from or written join the list.
class GivenFiles : public QObject {
    Q_OBJECT

public:
    GivenFiles(QWidget& window, QMenu& recentMenu, ProgrammerSession& session, QtCommandGate& gate,
               const UnsavedEditsCheck& unsavedEdits, WindowInterface& ui);

    RecentFiles& Recent() const { return *m_recent; }
    // A recent or dropped file is read into the buffer. A gone file leaves the recent files.
    void Read(const QString& path);
    // One file dropped onto the window is read; several files or a folder get a box that says so.
    void Drop(const QMimeData& dropped);
    // A command has ended: a loaded or written image file becomes the most recent.
    void Ended(const CommandRecord& record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProgrammerSession& m_session;
    QtCommandGate& m_gate;
    const UnsavedEditsCheck& m_unsavedEdits;
    WindowInterface& m_ui;
    RecentFiles* m_recent;
};

} // namespace fenro
