#pragma once

#include "editing/ImageSplit.h"
#include "formats/ImageFormat.h"
#include "ui/Outcome.h"

#include "platform/FileIdentity.h"
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace fenro {

class WindowInterface;

// The files of "Split image…", "Merge images…" and fenro-cli's split and merge. Images are read in any
// format the buffer is loaded from (told apart by content) and written in the format their name's
// extension names. Every failure is reported; nothing is written and nothing returned after one. A file
// read here is never replaced by a write here, whatever name or link reaches it.
class ImageSplitFiles {
public:
    static constexpr const char* kSplitCaption = "Split image";
    static constexpr const char* kMergeCaption = "Merge images";

    struct Loaded {
        Outcome outcome = Outcome::None;
        std::vector<std::uint8_t> bytes;    // the image when outcome is Success
        std::size_t droppedHighNibbles = 0; // a nibble merge: bytes of the parts with high bits set
    };

    explicit ImageSplitFiles(WindowInterface& ui) : m_ui(ui) {}

    // A format that overrides the content and the names (fenro-cli --format).
    void SetFormat(std::optional<ImageFormat> format) { m_format = format; }

    // One image file, at most 65,536 bytes; the gaps between records hold gapValue.
    Loaded ReadImage(const std::string& path, std::uint8_t gapValue, const char* caption);
    // The two parts of image, to first and second. Existing files are replaced after the overwrite
    // question; both are written in full before either replaces its file.
    Outcome WriteParts(SplitKind kind, std::span<const std::uint8_t> image, const std::string& first,
                       const std::string& second);
    // Two parts of one size merged into one image.
    Loaded ReadMerged(SplitKind kind, const std::string& first, const std::string& second,
                      std::uint8_t gapValue);
    // One image to path; "File write done!" when it is written.
    Outcome WriteImage(std::span<const std::uint8_t> image, const std::string& path);
    // After a nibble merge: how many high nibbles of the parts it dropped, when any.
    void NoteDroppedNibbles(const Loaded& merged);

private:
    // True (and reported) when path names a file read here: replacing it would lose the source.
    bool IsSource(const std::string& path, const char* why);

    WindowInterface& m_ui;
    std::optional<ImageFormat> m_format;
    std::vector<FileIdentity> m_sources; // every file read
};

} // namespace fenro
