#include "app/GivenFiles.h"

#include "app/FileDrop.h"
#include "app/RecentFiles.h"
#include "oplog/CommandRecord.h"
#include "session/ProgrammerSession.h"
#include "session/UnsavedEditsCheck.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QWidget>

namespace fenro {

GivenFiles::GivenFiles(QWidget& window, QMenu& recentMenu, ProgrammerSession& session, QtCommandGate& gate,
                       const UnsavedEditsCheck& unsavedEdits, WindowInterface& ui)
    : QObject(&window), m_session(session), m_gate(gate), m_unsavedEdits(unsavedEdits), m_ui(ui),
      m_recent(new RecentFiles(
          recentMenu, [this](const QString& path) { Read(path); }, this)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

void GivenFiles::Read(const QString& path) {
    if (!m_gate.Allows(CommandGate::Kind::WhenIdle) || !m_unsavedEdits.MayDiscard()) {
        return;
    }
    const Outcome outcome = m_session.ReadGivenFileToBuffer(QFile::encodeName(path).toStdString());
    if (outcome == Outcome::FileError && !QFileInfo::exists(path)) {
        m_recent->Remove(path);
    }
    m_gate.Update();
}

void GivenFiles::Drop(const QMimeData& dropped) {
    const FileDrop::Verdict verdict = FileDrop::Judge(dropped);
    if (verdict.refusal != nullptr) {
        m_ui.MessageBox(verdict.refusal, "Read File", MB_OK | MB_ICONEXCLAMATION);
    } else if (verdict.file) {
        Read(*verdict.file);
    }
}

void GivenFiles::Ended(const CommandRecord& record) {
    const bool imageFile =
        record.kind == CommandRecord::Kind::FileLoad || record.kind == CommandRecord::Kind::FileWrite;
    if (imageFile && record.outcome == Outcome::Success && !record.target.empty()) {
        m_recent->Add(
            QFileInfo(QFile::decodeName(QByteArray::fromStdString(record.target))).absoluteFilePath());
    }
}

bool GivenFiles::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (m_gate.Allows(CommandGate::Kind::WhenIdle) && enter->mimeData() != nullptr &&
            FileDrop::Offers(*enter->mimeData())) {
            enter->acceptProposedAction();
        }
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (m_gate.Allows(CommandGate::Kind::WhenIdle) && drop->mimeData() != nullptr) {
            drop->acceptProposedAction();
            Drop(*drop->mimeData());
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fenro
