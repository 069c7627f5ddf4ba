/*
 * Carries the file menu's three commands between the chooser, the file and the buffer.
 * ReadToBuffer and CompareToBuffer both call ReadFile, which pulls the whole file into memory.
 * They then decode it with ImageFileCodec into a staging vector the size of the buffer, and the
 * buffer is left alone until decoding has succeeded. WriteFromBuffer encodes the buffer's first
 * size bytes and hands them to WholeFileWrite, or to standard output for "-". ReadGivenFile stores
 * a path in m_givenPath, and the next ReadToBuffer uses that path instead of asking the chooser.
 */
#include "files/BufferFileCommands.h"

#include "buffer/ImageBuffer.h"
#include "files/FileErrorReport.h"
#include "files/WholeFileWrite.h"
#include "formats/ImageFileCodec.h"
#include "platform/AtomicFileWriter.h"
#include "platform/InputFile.h"
#include "platform/Utf8Path.h"
#include "ui/WindowInterface.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace fenro {

namespace {

// Each entry is a label and a pattern separated by '|', and the list is closed by '||'.
constexpr const char* kOpenFilter =
    "Binary Files (*.bin)|*.bin|ROM Images (*.rom)|*.rom|All Files (*.*)|*.*||";
constexpr const char* kSaveFilter = "BIN Files (*.bin)|*.bin||";
constexpr const char* kDefaultExt = "*.bin";
// Listed after the filters above: the record formats, and for reading every image file at once.
constexpr const char* kMoreOpenFilters =
    "Intel HEX (*.hex *.ihx *.ihex)|*.hex;*.ihx;*.ihex|S-record (*.s19 *.srec *.mot)|*.s19;*.srec;*.mot|"
    "Image files (*.bin *.rom *.hex *.ihx *.ihex *.s19 *.srec "
    "*.mot)|*.bin;*.rom;*.hex;*.ihx;*.ihex;*.s19;*.srec;"
    "*.mot||";
constexpr const char* kMoreSaveFilters =
    "Intel HEX (*.hex *.ihx *.ihex)|*.hex;*.ihx;*.ihex|S-record (*.s19 *.srec *.mot)|*.s19;*.srec;*.mot||";
constexpr const char* kReadCaption = "Read File";
constexpr const char* kCompareCaption = "Compare with File";

} // namespace

BufferFileCommands::BufferFileCommands(WindowInterface& ui, ImageBuffer& buffer)
    : m_ui(ui), m_buffer(buffer) {}

// Fails both when there is no size (no row selected) and when the size is past ImageBuffer::kSize,
// so after a true result the callers may dereference size.
bool BufferFileCommands::CheckSize(std::optional<std::uint32_t> size) {
    if (size && *size <= ImageBuffer::kSize) {
        return true;
    }
    m_ui.MessageBox("Unsupported Device!", m_ui.AppName(), MB_ICONEXCLAMATION);
    return false;
}

BufferFileCommands::Load BufferFileCommands::ReadFile(const std::string& path,
                                                      std::vector<std::uint8_t>& content) {
    InputFile file;
    const auto wait = [this](int fd) { return m_ui.WaitForInput(fd); };
    // With standard streams enabled, "-" reads /dev/stdin. wait hands a descriptor that has no
    // data yet to the window's WaitForInput.
    if (const int error = file.Open(IsStandardStream(path) ? std::string("/dev/stdin") : path, wait);
        error != 0) {
        // ECANCELED ends the load with no report. For any other error, CantOpenSource has already
        // shown the report.
        return FileErrorReport::CantOpenSource(m_ui, ShownName(path), kReadCaption, error) ==
                       Outcome::Cancelled
                   ? Load::Cancelled
                   : Load::Failed;
    }
    // A file longer than any record file is refused before it is read. The caller shows the
    // too-big message.
    if (file.Length() > kMaxRecordFileSize) {
        return Load::TooBig;
    }
    // The whole file is read before the buffer changes, so a failed read leaves the buffer as it was.
    // Room for one byte more than the length shows a file that grew after its length was taken; a pipe,
    // which has no length, gets room as it goes.
    constexpr std::size_t kLimit = kMaxRecordFileSize + 1;
    // The first size is the length plus one, kept between 4096 and kLimit. A 100-byte file gets
    // 4096 bytes, a 10 MiB file gets kLimit, and a pipe, whose length is 0, gets 4096.
    content.resize(std::clamp<std::size_t>(static_cast<std::size_t>(file.Length()) + 1, 4096, kLimit));
    std::size_t total = 0;
    for (;;) {
        int error = 0;
        const std::ptrdiff_t got = file.ReadFull(std::span(content).subspan(total), &error);
        if (got < 0) {
            file.Close();
            FileErrorReport::CantRead(m_ui, ShownName(path), error);
            return error == ECANCELED ? Load::Cancelled : Load::Failed;
        }
        total += static_cast<std::size_t>(got);
        // A read that leaves room means end of data, and a buffer already at kLimit stops growing.
        // Otherwise the buffer doubles: 4096, 8192, and so on up to kLimit.
        if (total < content.size() || content.size() == kLimit) {
            break;
        }
        content.resize(std::min(content.size() * 2, kLimit));
    }
    file.Close();
    content.resize(total);
    // Holding kLimit bytes means the source had more than kMaxRecordFileSize, even if it grew
    // after its length was taken.
    return content.size() > kMaxRecordFileSize ? Load::TooBig : Load::Done;
}

Outcome BufferFileCommands::ReadGivenFile(const std::string& path, std::uint8_t blankValue,
                                          std::uint8_t gapValue, const Placement& placement) {
    // The ReadToBuffer call below takes the path with std::exchange, so the next plain
    // ReadToBuffer asks the chooser again.
    m_givenPath = path;
    return ReadToBuffer(blankValue, gapValue, placement);
}

Outcome BufferFileCommands::ReadToBuffer(std::uint8_t blankValue, std::uint8_t gapValue,
                                         const Placement& placement) {
    const auto path =
        m_givenPath
            ? std::exchange(m_givenPath, std::nullopt)
            : m_ui.ChooseFile({FileChooserRequest::Mode::Open, kOpenFilter, kDefaultExt, kMoreOpenFilters});
    if (!path) {
        return Outcome::Cancelled;
    }
    std::vector<std::uint8_t> content;
    std::vector<std::uint8_t> staging(ImageBuffer::kSize);
    ImageFileCodec::Decoded decoded;
    Load load = ReadFile(*path, content);
    if (load == Load::Done) {
        decoded = ImageFileCodec::Decode(content, m_format, gapValue,
                                         std::span<std::uint8_t, ImageBuffer::kSize>(staging));
        // A record file may be up to kMaxRecordFileSize long, but a binary image longer than the
        // buffer is too big.
        if (decoded.format == ImageFormat::Binary && content.size() > ImageBuffer::kSize) {
            load = Load::TooBig;
        }
    }
    switch (load) {
    case Load::TooBig:
        m_ui.MessageBox("Source file is too big!", kReadCaption, MB_ICONINFORMATION);
        return Outcome::Mismatch;
    case Load::Failed:
        return Outcome::FileError;
    case Load::Cancelled:
        return Outcome::Cancelled;
    case Load::Done:
        break;
    }
    // A bad record returns before the buffer has been touched.
    if (decoded.error) {
        FileErrorReport::BadRecord(m_ui, ShownName(*path), decoded.error->line, decoded.error->fault);
        return Outcome::FileError;
    }
    std::uint32_t base = 0;
    // The placement is asked only when the file held data (it has an extent). If the placement
    // returns nothing, the buffer is left unchanged.
    if (placement && decoded.extent) {
        const auto chosen = placement(ShownName(*path), decoded.format, *decoded.extent);
        if (!chosen) {
            return Outcome::FileError;
        }
        base = *chosen;
    }
    // The data from base on, moved down to device address 0; the gaps around it keep the blank value.
    const std::size_t size = decoded.size > base ? decoded.size - base : 0;
    // The fill comes first, so every byte past the copied data holds the blank value.
    m_buffer.Fill(blankValue);
    std::copy_n(staging.begin() + base, size, m_buffer.Bytes().begin());
    m_loadedSize = size;
    m_loadedExtent.reset();
    if (size > 0) {
        // The extent is shifted by base too. A first address below base becomes 0, as that data
        // was dropped.
        m_loadedExtent = DataExtent{decoded.extent->first > base ? decoded.extent->first - base : 0,
                                    decoded.extent->last - base};
    }
    // Only the loaded bytes are shown, not the whole buffer.
    m_ui.ShowBuffer(std::span<const std::uint8_t>(m_buffer.Bytes().data(), size));
    return Outcome::Success;
}

Outcome BufferFileCommands::WriteFromBuffer(std::optional<std::uint32_t> size) {
    if (!CheckSize(size)) {
        return Outcome::Unsupported;
    }
    const auto path =
        m_ui.ChooseFile({FileChooserRequest::Mode::Save, kSaveFilter, kDefaultExt, kMoreSaveFilters});
    if (!path) {
        return Outcome::Cancelled;
    }
    // A format set with SetFormat wins over the extension of the chosen name.
    const ImageFormat format = m_format ? *m_format : ImageFileCodec::ForFileName(*path);
    const std::string contents =
        ImageFileCodec::Encode(format, std::span<const std::uint8_t>(m_buffer.Bytes().data(), *size));
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(contents.data()),
                                              contents.size());
    if (IsStandardStream(*path)) {
        // Standard output skips the replace prompt that a named file gets.
        if (const int error = AtomicFileWriter::WriteStandardOutput(bytes); error != 0) {
            FileErrorReport::CantWrite(m_ui, "standard output", error);
            return Outcome::FileError;
        }
    } else {
        // If the user declines, the command returns Cancelled and no file is touched.
        if (!WholeFileWrite::MayReplace(m_ui, *path)) {
            return Outcome::Cancelled;
        }
        // Any outcome other than Success from WholeFileWrite is passed on unchanged.
        if (const Outcome written = WholeFileWrite::Write(m_ui, *path, bytes, true);
            written != Outcome::Success) {
            return written;
        }
    }
    m_ui.MessageBox("File write done!", Utf8String(Utf8Path(*path).filename()), MB_ICONEXCLAMATION);
    return Outcome::Success;
}

Outcome BufferFileCommands::CompareToBuffer(std::optional<std::uint32_t> size, std::uint8_t gapValue) {
    if (!CheckSize(size)) {
        return Outcome::Unsupported;
    }
    const auto path =
        m_ui.ChooseFile({FileChooserRequest::Mode::Open, kOpenFilter, kDefaultExt, kMoreOpenFilters});
    if (!path) {
        return Outcome::Cancelled;
    }
    std::vector<std::uint8_t> content;
    // Decoded data lands here. It is sized to the whole buffer, so every address below size can be
    // compared.
    std::vector<std::uint8_t> contents(ImageBuffer::kSize);
    ImageFileCodec::Decoded decoded;
    const Load load = ReadFile(*path, content);
    if (load == Load::Cancelled) {
        return Outcome::Cancelled;
    }
    if (load == Load::Failed) {
        return Outcome::FileError;
    }
    if (load == Load::Done) {
        decoded = ImageFileCodec::Decode(content, m_format, gapValue,
                                         std::span<std::uint8_t, ImageBuffer::kSize>(contents));
        if (decoded.error) {
            FileErrorReport::BadRecord(m_ui, ShownName(*path), decoded.error->line, decoded.error->fault);
            return Outcome::FileError;
        }
        // For a binary file the compared size is the file's length, so a file longer or shorter
        // than the row is a size mismatch.
        if (decoded.format == ImageFormat::Binary) {
            decoded.size = content.size();
        }
    }
    // A file that was too big is never decoded, and it is reported as a size difference, not as a
    // file error.
    if (load == Load::TooBig || decoded.size != *size) {
        m_ui.MessageBox("Different size ROM vs FILE!", kCompareCaption, MB_ICONINFORMATION);
        return Outcome::Mismatch;
    }
    const auto buffer = m_buffer.Bytes();
    // Stops at the first difference. If address 0x0010 holds 0xFF in the buffer and 0x00 in the
    // file, the box shows "at address =0010: Buffer =FF vs File=00".
    for (std::uint32_t address = 0; address < *size; ++address) {
        if (buffer[address] != contents[address]) {
            char text[64];
            std::snprintf(text, sizeof text, "at address =%04X: Buffer =%02X vs File=%02X", address,
                          buffer[address], contents[address]);
            m_ui.MessageBox(text, kCompareCaption, MB_ICONEXCLAMATION);
            return Outcome::Mismatch;
        }
    }
    m_ui.MessageBox("Buffer content is equial File!", kCompareCaption, MB_ICONINFORMATION);
    return Outcome::Success;
}

} // namespace fenro
