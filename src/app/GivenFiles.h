#pragma once

#include "app/QtCommandGate.h"
#include "commands/GivenFileReader.h"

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

// Image files given to the Qt window other than through File > "Read to Buffer" (GivenFileReader): a pick
// from File > "Recent Files" and files dropped onto the window.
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
    void Ended(const CommandRecord& record) { m_reader.Ended(record); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RecentFiles* m_recent;
    GivenFileReader m_reader;
};

} // namespace fenro
