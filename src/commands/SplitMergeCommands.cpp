/*
 * Runs the two Tools commands against the session. Each one returns at once while a device
 * operation blocks it, then asks the window's dialog through Ask. It passes the file work to the
 * session's SplitOrMerge as a lambda that reads or writes through ImageSplitFiles. Split writes
 * the bytes the view shows and reports them saved. Merge also requires the unsaved-edits check; it
 * then copies the merged bytes over a blank-filled buffer and shows only those bytes.
 */
#include "commands/SplitMergeCommands.h"

#include "files/ImageSplitFiles.h"
#include "programmer/RomTypeTable.h"
#include "session/ProgrammerSession.h"
#include "session/UnsavedEditsCheck.h"
#include "ui/WindowInterface.h"

#include <algorithm>

namespace fenro {

namespace {

// A dialog left with a file name missing asks for nothing to be done.
std::optional<SplitMergeCommands::Request> Ask(const SplitMergeCommands::Prompt& ask,
                                               SplitMergeCommands::Mode mode) {
    auto request = ask(mode);
    // An empty first or second name counts the same as a cancel, so SplitOrMerge is never given an
    // empty path.
    if (!request || request->first.empty() || request->second.empty()) {
        return std::nullopt;
    }
    return request;
}

} // namespace

void SplitMergeCommands::Split(const Prompt& ask) {
    if (!MayRun()) {
        return;
    }
    // The span is taken once and captured by the lambda, so the files written and the count
    // reported as saved describe the same bytes.
    const std::span<const std::uint8_t> shown = m_parts.shown();
    if (shown.empty()) {
        m_parts.ui.MessageBox("The view shows no bytes to split.", ImageSplitFiles::kSplitCaption,
                              MB_ICONEXCLAMATION);
        return;
    }
    const auto request = Ask(ask, Mode::Split);
    if (!request) {
        return;
    }
    const auto split = m_parts.session.SplitOrMerge(
        "Tools: Split image", request->first, request->second, [&](ImageSplitFiles& files) {
            return ImageSplitFiles::Loaded{
                files.WriteParts(request->kind, shown, request->first, request->second),
                {shown.begin(), shown.end()}};
        });
    // Only a successful split marks edits saved, with the count of shown bytes written.
    if (split.outcome == Outcome::Success && m_parts.saved) {
        m_parts.saved(shown.size());
    }
}

void SplitMergeCommands::Merge(const Prompt& ask) {
    if (!MayRun() || !m_parts.unsavedEdits.MayDiscard()) {
        return;
    }
    const auto request = Ask(ask, Mode::Merge);
    if (!request) {
        return;
    }
    const int selected = m_parts.ui.RomTypeIndex();
    // The gap value passed to ReadMerged is the selected type's blank value, or 0xFF when the
    // selection is not a table row.
    const std::uint8_t gap = RomTypeTable::IsRow(selected) ? RomTypeTable::Row(selected).blankValue : 0xFF;
    const auto merged = m_parts.session.SplitOrMerge(
        "Tools: Merge images", request->first, request->second, [&](ImageSplitFiles& files) {
            return files.ReadMerged(request->kind, request->first, request->second, gap);
        });
    if (merged.outcome != Outcome::Success) {
        return; // reported; the buffer is as it was
    }
    // As File > Read to Buffer: the rest of the buffer takes the blank value of the last device's type.
    ImageBuffer& buffer = m_parts.session.Buffer();
    // The fill happens before the copy so that bytes past the merged length hold the blank value.
    // The fill value comes from the session context's row, not from the selection used for the
    // gap.
    buffer.Fill(RomTypeTable::Row(m_parts.session.Context().row).blankValue);
    std::copy(merged.bytes.begin(), merged.bytes.end(), buffer.Bytes().begin());
    // The view is given only the merged length, not the whole buffer.
    m_parts.ui.ShowBuffer(std::span<const std::uint8_t>(buffer.Bytes().data(), merged.bytes.size()));
    ImageSplitFiles(m_parts.ui).NoteDroppedNibbles(merged);
}

} // namespace fenro
