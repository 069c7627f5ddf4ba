#pragma once

#include "formats/DataExtent.h"
#include "formats/ImageFormat.h"
#include "ui/Outcome.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fenro {

class WindowInterface;
class ImageBuffer;

// File menu: load the buffer from an image file, save it, compare a file with it. A file is read as Intel
// HEX or S-record when its content is one, as raw binary otherwise; it is written in the format its name's
// extension names. The caller resolves the ROM type row (this folder knows no ROM types): the blank value
// of the OperationContext's row for a load, the size of the selected row for a save or compare (nothing
// when the selection names no row), and the selected row's blank value for the gaps between records.
class BufferFileCommands {
public:
    // The longest HEX or S-record file read: 64 KiB in one-byte records with room for comments of length.
    static constexpr std::size_t kMaxRecordFileSize = 8u << 20;

    // Where a file's data goes in the buffer, decided once the file is decoded and before the buffer
    // changes: the file address that becomes device address 0 (data below it is dropped), or nothing to
    // leave the buffer as it is (the placement has said why). name: the file as reports name it.
    using Placement = std::function<std::optional<std::uint32_t>(const std::string& name, ImageFormat format,
                                                                 const DataExtent& extent)>;

    BufferFileCommands(WindowInterface& ui, ImageBuffer& buffer);

    // Without a placement, file address 0 is device address 0.
    Outcome ReadToBuffer(std::uint8_t blankValue, std::uint8_t gapValue = 0xFF,
                         const Placement& placement = {});
    // Read to Buffer of this file, without the chooser (a recent file, a dropped file).
    Outcome ReadGivenFile(const std::string& path, std::uint8_t blankValue, std::uint8_t gapValue = 0xFF,
                          const Placement& placement = {});
    Outcome WriteFromBuffer(std::optional<std::uint32_t> size);
    Outcome CompareToBuffer(std::optional<std::uint32_t> size, std::uint8_t gapValue = 0xFF);

    // For the command-line tool: a format that overrides the content and the name, and "-" as the name of
    // standard input and output.
    void SetFormat(std::optional<ImageFormat> format) { m_format = format; }
    void SetStandardStreams(bool enabled) { m_standardStreams = enabled; }
    // Bytes the last successful ReadToBuffer loaded.
    std::size_t LoadedSize() const { return m_loadedSize; }
    // The device addresses the last successful ReadToBuffer put data at, until ForgetLoad (a device read
    // refills the buffer); nothing for an empty file.
    const std::optional<DataExtent>& LoadedExtent() const { return m_loadedExtent; }
    void ForgetLoad() { m_loadedExtent.reset(); }

private:
    enum class Load { Done, TooBig, Failed, Cancelled };

    // Shows "Unsupported Device!" unless size names a row's size that fits the buffer.
    bool CheckSize(std::optional<std::uint32_t> size);
    // Reads the whole file into content (at most kMaxRecordFileSize bytes); a read error is reported here.
    Load ReadFile(const std::string& path, std::vector<std::uint8_t>& content);
    bool IsStandardStream(const std::string& path) const { return m_standardStreams && path == "-"; }
    // The name a report gives the file.
    std::string ShownName(const std::string& path) const {
        return IsStandardStream(path) ? "standard input" : path;
    }

    WindowInterface& m_ui;
    ImageBuffer& m_buffer;
    std::optional<ImageFormat> m_format;
    bool m_standardStreams = false;
    std::optional<std::string> m_givenPath; // ReadToBuffer's file instead of the chooser's
    std::size_t m_loadedSize = 0;
    std::optional<DataExtent> m_loadedExtent;
};

} // namespace fenro
