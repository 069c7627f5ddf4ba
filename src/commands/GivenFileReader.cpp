/*
 * Reads an image file named by a Recent Files pick or a drop into the buffer through the session,
 * but only while the gate lets idle commands run and the unsaved edits may be discarded. A read
 * that fails on a file that no longer exists removes it from the recent list. Ended adds each
 * successfully loaded or written image file to that list as an absolute, normalised path.
 */
#include "commands/GivenFileReader.h"

#include "commands/CommandGate.h"
#include "commands/RecentFileList.h"
#include "oplog/CommandRecord.h"
#include "platform/Utf8Path.h"
#include "session/ProgrammerSession.h"
#include "session/UnsavedEditsCheck.h"

#include <filesystem>
#include <system_error>

namespace fenro {

GivenFileReader::GivenFileReader(ProgrammerSession& session, CommandGate& gate,
                                 const UnsavedEditsCheck& unsavedEdits, WindowInterface& ui,
                                 RecentFileList& recent)
    : m_session(session), m_gate(gate), m_unsavedEdits(unsavedEdits), m_ui(ui), m_recent(recent) {}

bool GivenFileReader::Accepting() const {
    return m_gate.Allows(CommandGate::Kind::WhenIdle);
}

void GivenFileReader::Read(const std::string& path) {
    if (!Accepting() || !m_unsavedEdits.MayDiscard()) {
        return;
    }
    const Outcome outcome = m_session.ReadGivenFileToBuffer(path);
    std::error_code error;
    // The error_code form of exists returns false on error, so a path that cannot be checked also
    // leaves the list.
    if (outcome == Outcome::FileError && !std::filesystem::exists(Utf8Path(path), error)) {
        m_recent.Remove(path);
    }
    // The items follow whatever running state the read left behind.
    m_gate.Update();
}

const char* GivenFileReader::Refusal(const std::vector<std::string>& paths) {
    // Several paths are refused before any is checked for being a folder.
    if (paths.size() > 1) {
        return "Only one file can be read into the buffer at a time.";
    }
    std::error_code error;
    if (!paths.empty() && std::filesystem::is_directory(Utf8Path(paths.front()), error)) {
        return "A folder cannot be read into the buffer: drop an image file.";
    }
    return nullptr;
}

void GivenFileReader::Drop(const std::vector<std::string>& paths) {
    // While an operation runs, a drop is ignored without a box.
    if (paths.empty() || !Accepting()) {
        return;
    }
    if (const char* refusal = Refusal(paths)) {
        m_ui.MessageBox(refusal, "Read File", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Read(paths.front());
}

void GivenFileReader::Ended(const CommandRecord& record) {
    const bool imageFile =
        record.kind == CommandRecord::Kind::FileLoad || record.kind == CommandRecord::Kind::FileWrite;
    if (!imageFile || record.outcome != Outcome::Success || record.target.empty()) {
        return;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(Utf8Path(record.target), error);
    // A target that cannot be made absolute stays out of the list.
    if (!error) {
        m_recent.Add(Utf8String(absolute.lexically_normal()));
    }
}

} // namespace fenro
