#include "formats/ImageFileCodec.h"

#include "formats/IntelHexReader.h"
#include "formats/IntelHexWriter.h"
#include "formats/RecordImage.h"
#include "formats/RecordLineReader.h"
#include "formats/SRecordReader.h"
#include "formats/SRecordWriter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace fenro {

namespace {

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// Printable ASCII, blanks and line ends only, after a UTF-8 byte-order mark. DOS tools may end a text
// with Ctrl+Z marks.
bool IsText(std::span<const std::uint8_t> file) {
    std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    if (const std::size_t last = text.find_last_not_of('\x1A'); last != std::string_view::npos) {
        text = text.substr(0, last + 1);
    }
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= ' ' && c <= '~') || c == '\t' || c == '\r' || c == '\n'; });
}

} // namespace

ImageFormat ImageFileCodec::Detect(std::span<const std::uint8_t> file) {
    // Only the first non-blank line counts: a damaged record is still a record, and is reported by the
    // decoder with its line. A record is at most a few hundred characters, so a binary with no line break
    // for a long way is not walked to its end to find that line.
    constexpr std::size_t kLookAhead = 4096;
    RecordLineReader lines(file.first(std::min(file.size(), kLookAhead)));
    std::string_view first;
    if (!lines.Next(first)) {
        return ImageFormat::Binary;
    }
    // A first line that only starts like a record (":0000000G", "S1 junk") makes a text file a record
    // file too; a binary that happens to start so stays binary.
    if (IntelHexReader::HasShape(first)) {
        return ImageFormat::IntelHex;
    }
    if (SRecordReader::HasShape(first)) {
        return ImageFormat::SRecord;
    }
    const bool hex = IntelHexReader::StartsLikeRecord(first);
    if ((hex || SRecordReader::StartsLikeRecord(first)) && IsText(file)) {
        return hex ? ImageFormat::IntelHex : ImageFormat::SRecord;
    }
    return ImageFormat::Binary;
}

ImageFormat ImageFileCodec::ForFileName(std::string_view path) {
    for (const std::string_view ext : {".hex", ".ihx", ".ihex"}) {
        if (EndsWithIgnoreCase(path, ext)) {
            return ImageFormat::IntelHex;
        }
    }
    for (const std::string_view ext : {".s19", ".srec", ".mot"}) {
        if (EndsWithIgnoreCase(path, ext)) {
            return ImageFormat::SRecord;
        }
    }
    return ImageFormat::Binary;
}

std::optional<ImageFormat> ImageFileCodec::ForName(std::string_view name) {
    if (name == "bin") {
        return ImageFormat::Binary;
    }
    if (name == "ihex") {
        return ImageFormat::IntelHex;
    }
    if (name == "srec") {
        return ImageFormat::SRecord;
    }
    return std::nullopt;
}

ImageFileCodec::Decoded ImageFileCodec::Decode(std::span<const std::uint8_t> file,
                                               std::optional<ImageFormat> format, std::uint8_t gapValue,
                                               std::span<std::uint8_t, ImageBuffer::kSize> out) {
    Decoded result;
    result.format = format ? *format : Detect(file);
    if (result.format == ImageFormat::Binary) {
        result.size = std::min(file.size(), ImageBuffer::kSize);
        std::copy_n(file.begin(), result.size, out.begin());
        if (!file.empty()) {
            // The whole file counts, also bytes past the buffer: the caller refuses such a file.
            result.extent =
                DataExtent{0, static_cast<std::uint32_t>(std::min<std::size_t>(file.size() - 1, UINT32_MAX))};
        }
        return result;
    }
    RecordImage image(out, gapValue);
    result.error = result.format == ImageFormat::IntelHex ? IntelHexReader::Read(file, image)
                                                          : SRecordReader::Read(file, image);
    result.size = result.error ? 0 : image.Size();
    if (!result.error) {
        result.extent = image.Extent();
    }
    return result;
}

std::string ImageFileCodec::Encode(ImageFormat format, std::span<const std::uint8_t> bytes) {
    switch (format) {
    case ImageFormat::IntelHex:
        return IntelHexWriter::Write(bytes);
    case ImageFormat::SRecord:
        return SRecordWriter::Write(bytes);
    case ImageFormat::Binary:
        break;
    }
    return std::string(bytes.begin(), bytes.end());
}

} // namespace fenro
