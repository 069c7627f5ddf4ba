/*
 * Changes bytes of an image span it does not own, clipped to the shown length, and records each
 * change as a before/after Edit in EditHistory. Write and Apply put the new bytes in first and
 * then call Commit, which drops edits that change nothing, reports each run to the change handler
 * and pushes the edit. Undo and Redo take an edit from the history and Put its before or after
 * bytes back, reporting them the same way.
 */
#include "editing/ImageEditor.h"

#include <algorithm>
#include <utility>

namespace fenro {

void ImageEditor::Reset(std::size_t shownSize) {
    // The shown size never exceeds the image, so subspans inside the shown range stay within it.
    m_shown = std::min(shownSize, m_image.size());
    // Clear also counts the current image as saved.
    m_history.Clear();
}

void ImageEditor::Commit(Edit edit) {
    const bool changed =
        std::any_of(edit.begin(), edit.end(), [](const ByteRun& run) { return run.before != run.after; });
    if (!changed) {
        return;
    }
    for (const ByteRun& run : edit) {
        if (m_onChange) {
            m_onChange(run.address, run.after.size());
        }
    }
    m_history.Push(std::move(edit));
}

std::size_t ImageEditor::Write(std::size_t address, std::span<const std::uint8_t> bytes) {
    if (address >= m_shown) {
        return 0;
    }
    // For example, with 256 shown bytes, a paste of 10 bytes at address 250 writes 6 bytes and
    // returns 6.
    const std::size_t count = std::min(bytes.size(), m_shown - address);
    if (count == 0) {
        return 0;
    }
    const auto target = m_image.subspan(address, count);
    // before is copied from the image before the copy below overwrites it.
    ByteRun run{address, {target.begin(), target.end()}, {bytes.begin(), bytes.begin() + count}};
    std::copy(run.after.begin(), run.after.end(), target.begin());
    Edit edit;
    edit.push_back(std::move(run));
    Commit(std::move(edit));
    return count;
}

void ImageEditor::Apply(std::span<const Range> ranges, const std::function<std::uint8_t(std::uint8_t)>& op) {
    Edit edit;
    for (const Range& range : ranges) {
        if (range.address >= m_shown) {
            continue;
        }
        const std::size_t count = std::min(range.count, m_shown - range.address);
        if (count == 0) {
            continue;
        }
        const auto target = m_image.subspan(range.address, count);
        // after is computed from the before copy, so op sees each byte's old value.
        ByteRun run{range.address, {target.begin(), target.end()}, {}};
        run.after.resize(count);
        std::transform(run.before.begin(), run.before.end(), run.after.begin(), op);
        std::copy(run.after.begin(), run.after.end(), target.begin());
        edit.push_back(std::move(run));
    }
    // All ranges form one edit, so one Undo reverts them together; an edit that ends up empty is
    // dropped by Commit.
    Commit(std::move(edit));
}

void ImageEditor::Fill(std::span<const Range> ranges, std::uint8_t value) {
    Apply(ranges, [value](std::uint8_t) { return value; });
}

void ImageEditor::Transform(std::span<const Range> ranges, ByteTransform transform) {
    Apply(ranges, [transform](std::uint8_t value) { return Transformed(transform, value); });
}

void ImageEditor::Put(const Edit& edit, bool after) {
    for (const ByteRun& run : edit) {
        const std::vector<std::uint8_t>& bytes = after ? run.after : run.before;
        // Runs were clipped to the shown size when they were recorded, and Reset clears the
        // history, so the addresses stay within the shown bytes.
        std::copy(bytes.begin(), bytes.end(), m_image.begin() + static_cast<std::ptrdiff_t>(run.address));
        if (m_onChange) {
            m_onChange(run.address, bytes.size());
        }
    }
}

bool ImageEditor::Undo() {
    const Edit* edit = m_history.Undo();
    if (edit == nullptr) {
        return false;
    }
    // Undo writes the before bytes back; Redo writes the after bytes.
    Put(*edit, false);
    return true;
}

bool ImageEditor::Redo() {
    const Edit* edit = m_history.Redo();
    if (edit == nullptr) {
        return false;
    }
    Put(*edit, true);
    return true;
}

} // namespace fenro
