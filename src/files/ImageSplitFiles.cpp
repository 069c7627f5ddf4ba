/*
 * Moves split and merged images between files and memory. ReadImage opens a file, adds its
 * identity to m_sources, reads at most kMaxFileSize bytes and decodes them as binary or records
 * into a staging array the size of the buffer. ReadMerged reads two such images and joins them
 * with ImageSplit. WriteParts splits an image and writes both parts; WriteImage writes one image.
 * Both refuse a target that is one of the files read before (IsSource) and ask before replacing.
 * WriteParts creates and fills both writers before it commits either, so a failure while creating
 * or writing either part leaves both targets unchanged.
 */
#include "files/ImageSplitFiles.h"

#include "buffer/ImageBuffer.h"
#include "files/FileErrorReport.h"
#include "files/WholeFileWrite.h"
#include "formats/ImageFileCodec.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileIdentity.h"
#include "platform/InputFile.h"
#include "platform/Utf8Path.h"
#include "ui/WindowInterface.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fenro {

namespace {

// A binary image is at most the buffer; a record file may be much longer than its bytes.
constexpr std::size_t kMaxFileSize = 8u << 20;

std::string Reason(int error) {
    return std::strerror(error);
}

// A view of the text's characters as bytes, without a copy, valid only while text lives.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The same file under two names, or one name twice; a file not there yet by its spelled-out path
// ("a.bin" and "./a.bin").
bool SameFile(const std::string& a, const std::string& b) {
    // Two equal spellings are one file, whether or not it exists.
    if (a == b) {
        return true;
    }
    const std::optional<FileIdentity> first = FileIdentity::Of(a);
    const std::optional<FileIdentity> second = FileIdentity::Of(b);
    // When either name exists, identity decides, so an existing name and a missing one are
    // different files.
    if (first || second) {
        return first && second && first->SameFile(*second);
    }
    // Made absolute first: a relative name with no existing part would stay as it is spelled.
    const auto normal = [](const std::string& path) {
        std::error_code error;
        // Both steps share one error code, and any failure gives an empty path. An empty first
        // path never matches, so a name that cannot be resolved is never judged the same.
        auto result = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
        return error ? std::filesystem::path() : result;
    };
    const std::filesystem::path normalA = normal(a);
    // In folder /w, "a.bin" and "./a.bin" both become /w/a.bin.
    return !normalA.empty() && normalA == normal(b);
}

} // namespace

ImageSplitFiles::Loaded ImageSplitFiles::ReadImage(const std::string& path, std::uint8_t gapValue,
                                                   const char* caption) {
    InputFile file;
    if (const int error = file.Open(path, [this](int fd) { return m_ui.WaitForInput(fd); }); error != 0) {
        if (error == ECANCELED) {
            return {Outcome::Cancelled, {}};
        }
        m_ui.MessageBox("Can't open source file " + path + ": " + Reason(error), caption, MB_ICONEXCLAMATION);
        return {Outcome::FileError, {}};
    }
    // The identity is recorded as soon as the file opens, even if reading or decoding then fails.
    // Later writes through this object are checked against it.
    m_sources.push_back(file.Identity());
    // One byte past the limit: a read that fills it shows that the file is longer than
    // kMaxFileSize.
    std::vector<std::uint8_t> content(kMaxFileSize + 1);
    int error = 0;
    const std::ptrdiff_t got = file.ReadFull(content, &error);
    file.Close();
    if (got < 0) {
        FileErrorReport::CantRead(m_ui, path, error);
        return {error == ECANCELED ? Outcome::Cancelled : Outcome::FileError, {}};
    }
    content.resize(static_cast<std::size_t>(got));
    auto staging = std::make_unique<std::array<std::uint8_t, ImageBuffer::kSize>>();
    ImageFileCodec::Decoded decoded;
    // An oversized file is not decoded; the first test below reports it before decoded is looked
    // at.
    if (content.size() <= kMaxFileSize) {
        decoded = ImageFileCodec::Decode(content, m_format, gapValue, *staging);
    }
    if (content.size() > kMaxFileSize ||
        (decoded.format == ImageFormat::Binary && content.size() > ImageBuffer::kSize)) {
        m_ui.MessageBox(path + " is too big: an image holds at most 65536 bytes.", caption,
                        MB_ICONEXCLAMATION);
        return {Outcome::FileError, {}};
    }
    if (decoded.error) {
        FileErrorReport::BadRecord(m_ui, path, decoded.error->line, decoded.error->fault);
        return {Outcome::FileError, {}};
    }
    // For binary the image is the file's bytes; for records it is the decoder's size.
    const std::size_t size = decoded.format == ImageFormat::Binary ? content.size() : decoded.size;
    return {Outcome::Success, std::vector<std::uint8_t>(staging->begin(), staging->begin() + size)};
}

Outcome ImageSplitFiles::WriteParts(SplitKind kind, std::span<const std::uint8_t> image,
                                    const std::string& first, const std::string& second) {
    if (image.empty()) {
        m_ui.MessageBox("The image is empty: nothing to split.", kSplitCaption, MB_ICONEXCLAMATION);
        return Outcome::Mismatch;
    }
    // An odd image is refused here, although Split would accept it and give the first part one
    // byte more.
    if (kind == SplitKind::Bytes && image.size() % 2 != 0) {
        m_ui.MessageBox("An image of " + std::to_string(image.size()) +
                            " bytes cannot be split into even and odd bytes of one size.",
                        kSplitCaption, MB_ICONEXCLAMATION);
        return Outcome::Mismatch;
    }
    // Checked before anything is written. SameFile also catches two spellings of one name that
    // does not exist yet.
    if (SameFile(first, second)) {
        m_ui.MessageBox("Both parts would be written to " + first + ": choose two files.", kSplitCaption,
                        MB_ICONEXCLAMATION);
        return Outcome::Mismatch;
    }
    // Each part is checked against every file this object has read.
    if (IsSource(first, "it is the source file itself") || IsSource(second, "it is the source file itself")) {
        return Outcome::FileError;
    }
    if (!WholeFileWrite::MayReplace(m_ui, first) || !WholeFileWrite::MayReplace(m_ui, second)) {
        return Outcome::Cancelled;
    }
    const ImageSplit::Parts parts = ImageSplit::Split(kind, image);
    const std::array<const std::string*, 2> paths{&first, &second};
    const std::array<const std::vector<std::uint8_t>*, 2> bytes{&parts.first, &parts.second};
    std::array<std::unique_ptr<AtomicFileWriter>, 2> writers;
    // A failure while creating or writing either part returns before any commit, so neither target
    // changes.
    for (std::size_t i = 0; i < 2; ++i) {
        const ImageFormat format = m_format ? *m_format : ImageFileCodec::ForFileName(*paths[i]);
        writers[i] = std::make_unique<AtomicFileWriter>(*paths[i]);
        if (writers[i]->Create() != 0) {
            m_ui.MessageBox("Can't create file to write!", FileErrorReport::kCaption, MB_ICONEXCLAMATION);
            return Outcome::FileError; // the writers' destructors drop what was written
        }
        if (const int error = writers[i]->Write(AsBytes(ImageFileCodec::Encode(format, *bytes[i])));
            error != 0) {
            FileErrorReport::CantWrite(m_ui, *paths[i], error);
            return Outcome::FileError;
        }
    }
    // Commits start only after both parts are fully written. A failed second commit still leaves
    // the first target replaced.
    for (std::size_t i = 0; i < 2; ++i) {
        if (const int error = writers[i]->Commit(); error != 0) {
            FileErrorReport::CantWrite(m_ui, *paths[i], error);
            return Outcome::FileError;
        }
    }
    m_ui.MessageBox("Image split into " + first + " and " + second + ".", kSplitCaption, MB_ICONINFORMATION);
    return Outcome::Success;
}

ImageSplitFiles::Loaded ImageSplitFiles::ReadMerged(SplitKind kind, const std::string& first,
                                                    const std::string& second, std::uint8_t gapValue) {
    // If the first file fails, the command returns before the second file is opened.
    Loaded a = ReadImage(first, gapValue, kMergeCaption);
    if (a.outcome != Outcome::Success) {
        return a;
    }
    Loaded b = ReadImage(second, gapValue, kMergeCaption);
    if (b.outcome != Outcome::Success) {
        return b;
    }
    // Parts of 100 and 101 bytes are refused here rather than cut to 100, as Merge would do.
    if (a.bytes.size() != b.bytes.size()) {
        m_ui.MessageBox("The files differ in size: " + first + " has " + std::to_string(a.bytes.size()) +
                            " bytes, " + second + " has " + std::to_string(b.bytes.size()) + " bytes.",
                        kMergeCaption, MB_ICONEXCLAMATION);
        return {Outcome::Mismatch, {}};
    }
    if (a.bytes.empty()) {
        m_ui.MessageBox("Both files are empty: nothing to merge.", kMergeCaption, MB_ICONEXCLAMATION);
        return {Outcome::Mismatch, {}};
    }
    // For Bytes the merged image is twice a part: two 40000-byte parts would make 80000 bytes,
    // which does not fit in the buffer.
    if (ImageSplit::MergedSize(kind, a.bytes.size()) > ImageBuffer::kSize) {
        m_ui.MessageBox("The merged image would hold " + std::to_string(2 * a.bytes.size()) +
                            " bytes: more than the buffer's 65536.",
                        kMergeCaption, MB_ICONEXCLAMATION);
        return {Outcome::Mismatch, {}};
    }
    Loaded merged{Outcome::Success, ImageSplit::Merge(kind, a.bytes, b.bytes)};
    if (kind == SplitKind::Nibbles) {
        // Counts the part bytes that have any of their top four bits set, which Merge discards. A
        // byte with high bits set counts once, in whichever part it is.
        const auto high = [](std::uint8_t byte) { return (byte & 0xF0) != 0; };
        merged.droppedHighNibbles =
            static_cast<std::size_t>(std::count_if(a.bytes.begin(), a.bytes.end(), high) +
                                     std::count_if(b.bytes.begin(), b.bytes.end(), high));
    }
    return merged;
}

Outcome ImageSplitFiles::WriteImage(std::span<const std::uint8_t> image, const std::string& path) {
    // Refuses the write when the target is one of the files read before, including both merge
    // sources.
    if (IsSource(path, "it is one of the source files")) {
        return Outcome::FileError;
    }
    if (!WholeFileWrite::MayReplace(m_ui, path)) {
        return Outcome::Cancelled;
    }
    // A format set with SetFormat wins over the extension of the path.
    const ImageFormat format = m_format ? *m_format : ImageFileCodec::ForFileName(path);
    if (const Outcome written =
            WholeFileWrite::Write(m_ui, path, AsBytes(ImageFileCodec::Encode(format, image)));
        written != Outcome::Success) {
        return written;
    }
    m_ui.MessageBox("File write done!", Utf8String(Utf8Path(path).filename()), MB_ICONEXCLAMATION);
    return Outcome::Success;
}

// Shows nothing when no high nibble was dropped, or when the merge was a Bytes merge.
void ImageSplitFiles::NoteDroppedNibbles(const Loaded& merged) {
    if (merged.droppedHighNibbles != 0) {
        m_ui.MessageBox("dropped the high nibbles of " + std::to_string(merged.droppedHighNibbles) +
                            " bytes; a nibble merge takes only the low four bits of each part's bytes",
                        kMergeCaption, MB_ICONINFORMATION);
    }
}

bool ImageSplitFiles::IsSource(const std::string& path, const char* why) {
    // Linux lets a file that was read be replaced, also through "./", a symbolic link or a hard link: the
    // file's identity tells. Only a regular file can be lost so; a device or pipe is written as it is.
    const std::optional<FileIdentity> target = FileIdentity::Of(path);
    // A missing target, one that is not a regular file, or one that matches no file read before
    // may be written. Only a match is reported.
    if (!target || !target->regular ||
        std::none_of(m_sources.begin(), m_sources.end(),
                     [&target](const FileIdentity& source) { return source.SameFile(*target); })) {
        return false;
    }
    FileErrorReport::CantCreate(m_ui, path, why, "Can't create file to write!", FileErrorReport::kCaption);
    return true;
}

} // namespace fenro
