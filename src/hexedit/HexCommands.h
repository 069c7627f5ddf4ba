#pragma once

#include "editing/ByteTransform.h"
#include "editing/ImageEditor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace fenro {

class WindowInterface;

// The hex view's editing commands on the shown bytes, for every window alike: undo and redo, paste of hex
// text, fill, transforms, go to address, and whether each context-menu item may be chosen. Nothing changes
// the buffer while editing is off (a device operation runs). Bad input gets a box and changes nothing.
class HexCommands {
public:
    HexCommands(ImageEditor& editor, WindowInterface& ui) : m_editor(editor), m_ui(ui) {}

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool Enabled() const { return m_enabled; }
    // Whether the hex view's item with this command id may be chosen now, as far as the editing goes.
    bool ItemEnabled(int id) const;

    bool Undo();
    bool Redo();
    // Overwrites from address from on with the bytes of hex text; the count written (to be selected), or
    // nothing when the text holds no bytes or editing is off. Bytes past the shown ones get a box.
    std::optional<std::size_t> Paste(std::size_t from, std::string_view text);
    // typed: one hex byte ("5a", "0x5A"), else a box under caption.
    std::optional<std::uint8_t> ParseByte(std::string_view typed, const char* caption);
    // Writes the typed byte over the targets; false when editing is off or the value is refused.
    bool Fill(std::string_view typed, std::span<const ImageEditor::Range> targets);
    bool Transform(ByteTransform transform, std::span<const ImageEditor::Range> targets);
    // The typed address ("1F3", "0x1F3") among count shown bytes, else a box.
    static std::optional<std::size_t> GoToAddress(std::string_view typed, std::size_t count,
                                                  WindowInterface& ui);

    static constexpr const char* kFillCaption = "Fill";
    static constexpr const char* kGoToCaption = "Go to address";

private:
    ImageEditor& m_editor;
    WindowInterface& m_ui;
    bool m_enabled = true;
};

} // namespace fenro
