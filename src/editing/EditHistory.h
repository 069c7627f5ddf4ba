#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace fenro {

// Bytes from address on, as they were and as an edit left them.
struct ByteRun {
    std::size_t address = 0;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
};

// One undoable step: a typed byte, a paste, a fill or a transform.
using Edit = std::vector<ByteRun>;

// The undo and redo stack of edits, and where the image was last saved in it. A new edit drops what could
// be redone. The oldest edits go when the stack holds more than kMaxBytes bytes.
class EditHistory {
public:
    static constexpr std::size_t kMaxBytes = 64u << 20;

    void Push(Edit edit);
    // The edit to revert (write its before bytes) or to do again (its after bytes); null when there is none.
    const Edit* Undo();
    const Edit* Redo();
    bool CanUndo() const { return m_position > 0; }
    bool CanRedo() const { return m_position < m_edits.size(); }

    // Forgets every edit; the image as it is now counts as saved.
    void Clear();
    void MarkSaved() { m_saved = m_position; }
    // The image differs from what was last saved by edits of this history.
    bool IsModified() const { return m_saved != m_position; }

private:
    static std::size_t SizeOf(const Edit& edit);

    std::vector<Edit> m_edits;
    std::size_t m_position = 0; // edits before it are done
    std::size_t m_bytes = 0;
    // Position of the saved image; nothing once the saved image cannot be reached by undo or redo.
    std::optional<std::size_t> m_saved = 0;
};

} // namespace fenro
