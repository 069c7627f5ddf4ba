#pragma once

#include "buffer/ImageBuffer.h"
#include "formats/DataExtent.h"
#include "formats/ImageFormat.h"
#include "formats/RecordError.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fenro {

// Turns image files into bytes and back. A file is recognised by its content: Intel HEX or S-record when
// its first non-blank line (after a UTF-8 byte-order mark) has the shape of a record of that kind, or when
// the file is text (printable characters and line ends only) and that line starts as such a record does
// (':', or 'S' and a digit); raw binary otherwise. A file taken as records is then judged whole, its first
// line as every other, so a damaged one is reported with its line and never loaded as its own text.
// Output follows the file name's extension.
class ImageFileCodec {
public:
    struct Decoded {
        ImageFormat format = ImageFormat::Binary;
        std::size_t size = 0;             // one past the highest address loaded
        std::optional<DataExtent> extent; // lowest and highest address holding data; nothing when none
        std::optional<RecordError> error; // set when the file cannot be loaded
    };

    static ImageFormat Detect(std::span<const std::uint8_t> file);
    // .hex .ihx .ihex: Intel HEX; .s19 .srec .mot: S-record; anything else binary. Any case.
    static ImageFormat ForFileName(std::string_view path);
    // "bin", "ihex" or "srec"; nothing for another name.
    static std::optional<ImageFormat> ForName(std::string_view name);

    // Decodes file as format (as detected when none is given) into out, whose gaps get gapValue. A binary
    // file is copied as it is; the caller has refused one longer than the buffer.
    static Decoded Decode(std::span<const std::uint8_t> file, std::optional<ImageFormat> format,
                          std::uint8_t gapValue, std::span<std::uint8_t, ImageBuffer::kSize> out);
    static std::string Encode(ImageFormat format, std::span<const std::uint8_t> bytes);
};

} // namespace fenro
