#pragma once

#include <string>
#include <vector>

namespace fenro {

class CommandGate;
class ProgrammerSession;
class RecentFileList;
class UnsavedEditsCheck;
class WindowInterface;
struct CommandRecord;

// Image files given to a window other than through File > "Read to Buffer": a pick from File > "Recent
// Files" and files dropped onto the window. Both are taken only while no operation runs, and asked before
// they replace unsaved edits; a recent file that is gone gets the read's own box and leaves the list. The
// image files read into the buffer or written from it join the list.
class GivenFileReader {
public:
    GivenFileReader(ProgrammerSession& session, CommandGate& gate, const UnsavedEditsCheck& unsavedEdits,
                    WindowInterface& ui, RecentFileList& recent);

    // A drop would be taken now (no operation runs).
    bool Accepting() const;
    // A recent or dropped file (a UTF-8 path) is read into the buffer as File > "Read to Buffer" would.
    void Read(const std::string& path);
    // The local paths dropped onto the window: one file is read; several files or a folder get a box that
    // says so, and nothing is read.
    void Drop(const std::vector<std::string>& paths);
    // Why a drop of these paths is refused (a listed core text), or nullptr when it is taken.
    static const char* Refusal(const std::vector<std::string>& paths);
    // A command has ended: a loaded or written image file becomes the most recent.
    void Ended(const CommandRecord& record);

private:
    ProgrammerSession& m_session;
    CommandGate& m_gate;
    const UnsavedEditsCheck& m_unsavedEdits;
    WindowInterface& m_ui;
    RecentFileList& m_recent;
};

} // namespace fenro
