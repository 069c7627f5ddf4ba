/*
 * Shows checksums of the buffer's first size bytes in a message box, or an "Unsupported Device!"
 * box when no size is given or it exceeds the buffer.
 */
#include "session/ChecksumCommand.h"

#include "buffer/ImageBuffer.h"
#include "buffer/ImageChecksums.h"
#include "ui/WindowInterface.h"

namespace fenro {

Outcome ChecksumCommand::Show(std::optional<std::uint32_t> size, bool lowNibbles) {
    if (!size || *size > ImageBuffer::kSize) {
        m_ui.MessageBox("Unsupported Device!", m_ui.AppName(), MB_ICONEXCLAMATION);
        return Outcome::Unsupported;
    }
    const auto sums = ImageChecksums::Of(m_buffer.Bytes().first(*size), lowNibbles);
    m_ui.MessageBox(sums.Text(), kCaption, MB_ICONINFORMATION);
    return Outcome::Success;
}

} // namespace fenro
