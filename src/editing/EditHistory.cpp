/*
 * Keeps edits in a vector with a cursor (m_position), a running byte total and the saved position.
 * Push drops the redo tail, appends the new edit, then evicts the oldest edits while the total
 * exceeds kMaxBytes. Undo and Redo only move the cursor and return the edit to apply.
 */
#include "editing/EditHistory.h"

#include <utility>

namespace fenro {

std::size_t EditHistory::SizeOf(const Edit& edit) {
    std::size_t size = 0;
    for (const ByteRun& run : edit) {
        // Both the before and the after copies count toward kMaxBytes.
        size += run.before.size() + run.after.size();
    }
    return size;
}

void EditHistory::Push(Edit edit) {
    while (m_edits.size() > m_position) {
        m_bytes -= SizeOf(m_edits.back());
        m_edits.pop_back();
    }
    // A saved position greater than the cursor lay on the redo tail just dropped.
    if (m_saved && *m_saved > m_position) {
        m_saved.reset(); // the saved image was on the branch just dropped
    }
    m_bytes += SizeOf(edit);
    m_edits.push_back(std::move(edit));
    ++m_position;
    // Keep the newest edit whatever its size.
    while (m_bytes > kMaxBytes && m_edits.size() > 1) {
        m_bytes -= SizeOf(m_edits.front());
        m_edits.erase(m_edits.begin());
        --m_position;
        if (m_saved) {
            // Dropping the front shifts every index down by one. A saved position of 0 was the
            // state before the dropped edit, so it can no longer be reached.
            m_saved = *m_saved == 0 ? std::nullopt : std::optional<std::size_t>(*m_saved - 1);
        }
    }
}

const Edit* EditHistory::Undo() {
    if (!CanUndo()) {
        return nullptr;
    }
    // The pre-decrement selects the edit just before the cursor, which is the one undone.
    return &m_edits[--m_position];
}

const Edit* EditHistory::Redo() {
    if (!CanRedo()) {
        return nullptr;
    }
    return &m_edits[m_position++];
}

void EditHistory::Clear() {
    m_edits.clear();
    m_edits.shrink_to_fit();
    m_position = 0;
    m_bytes = 0;
    // 0 equals the new cursor, so IsModified is false after Clear.
    m_saved = 0;
}

} // namespace fenro
