#pragma once

#include "editing/ByteTransform.h"
#include "editing/EditHistory.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace fenro {

// Edits of the image bytes the hex view shows: typing, paste, fill and transforms, each one undoable step.
// Only the shown bytes (addresses 0 to ShownSize() - 1) can change. Every change is reported to the view
// with its address range, so the view redraws those cells alone.
class ImageEditor {
public:
    struct Range {
        std::size_t address = 0;
        std::size_t count = 0;
    };
    using ChangeHandler = std::function<void(std::size_t address, std::size_t count)>;

    explicit ImageEditor(std::span<std::uint8_t> image) : m_image(image) {}

    void OnChange(ChangeHandler handler) { m_onChange = std::move(handler); }

    // The view was rebuilt (or emptied) with this many bytes: no history, nothing unsaved.
    void Reset(std::size_t shownSize);
    std::size_t ShownSize() const { return m_shown; }
    std::span<const std::uint8_t> Shown() const { return m_image.first(m_shown); }

    // Overwrites from address on; what lies past the shown bytes is left out. Returns the bytes written.
    std::size_t Write(std::size_t address, std::span<const std::uint8_t> bytes);
    // Replaces each byte of the ranges (clipped to the shown bytes) with op(byte).
    void Apply(std::span<const Range> ranges, const std::function<std::uint8_t(std::uint8_t)>& op);
    void Fill(std::span<const Range> ranges, std::uint8_t value);
    void Transform(std::span<const Range> ranges, ByteTransform transform);

    bool Undo();
    bool Redo();
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }

    // The image was written to a file or burned as it is now.
    void MarkSaved() { m_history.MarkSaved(); }
    bool HasUnsavedEdits() const { return m_history.IsModified(); }

private:
    // Records and reports an edit whose after bytes are already in the image; an edit that changed no
    // byte is dropped.
    void Commit(Edit edit);
    void Put(const Edit& edit, bool after);

    std::span<std::uint8_t> m_image;
    std::size_t m_shown = 0;
    EditHistory m_history;
    ChangeHandler m_onChange;
};

} // namespace fenro
