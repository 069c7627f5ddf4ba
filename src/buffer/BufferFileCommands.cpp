/*
 * Runs the File menu's load, save and compare against the shared image buffer. Each asks the
 * window for a path first and answers an Outcome. That is Cancelled when no path is chosen or the
 * user declines, Unsupported for a missing or oversized size, Mismatch for a size or content
 * difference, and FileError for a system failure. Loads and compares read through InputFile into a
 * local array before the buffer is touched. Saves go through AtomicFileWriter. Every message
 * reaches the user through the window's MessageBox.
 */
#include "buffer/BufferFileCommands.h"

#include "buffer/AtomicFileWriter.h"
#include "buffer/FileErrorReport.h"
#include "buffer/ImageBuffer.h"
#include "buffer/InputFile.h"
#include "window/WindowInterface.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace fenro {

namespace {

// Filters are label and pattern pairs split by pipes and closed by a double pipe; load and compare
// share the open filter.
constexpr const char* kOpenFilter =
    "Binary Files (*.bin)|*.bin|ROM Images (*.rom)|*.rom|All Files (*.*)|*.*||";
constexpr const char* kSaveFilter = "BIN Files (*.bin)|*.bin||";
constexpr const char* kDefaultExt = "*.bin";
constexpr const char* kReadCaption = "Read File";
constexpr const char* kCompareCaption = "Compare with File";

} // namespace

BufferFileCommands::BufferFileCommands(WindowInterface& ui, ImageBuffer& buffer)
    : m_ui(ui), m_buffer(buffer) {}

// A missing size fails just as an oversized one does; e.g. 0x10000 passes and 0x10001 fails.
bool BufferFileCommands::CheckSize(std::optional<std::uint32_t> size) {
    if (size && *size <= ImageBuffer::kSize) {
        return true;
    }
    m_ui.MessageBox("Unsupported Device!", m_ui.AppName(), MB_ICONEXCLAMATION);
    return false;
}

Outcome BufferFileCommands::ReadToBuffer(std::uint8_t blankValue) {
    const auto path = m_ui.ChooseFile({FileChooserRequest::Mode::Open, kOpenFilter, kDefaultExt});
    if (!path) {
        return Outcome::Cancelled;
    }
    InputFile file;
    // A failed open is reported, and its Outcome chosen, by FileErrorReport::CantOpenSource.
    if (const int error = file.Open(*path, [this](int fd) { return m_ui.WaitForInput(fd); }); error != 0) {
        return FileErrorReport::CantOpenSource(m_ui, *path, kReadCaption, error);
    }
    // This checks the length taken at open; a file that is longer by the time it is read is caught
    // by the staging check below.
    if (file.Length() > ImageBuffer::kSize) {
        m_ui.MessageBox("Source file is too big!", kReadCaption, MB_ICONINFORMATION);
        return Outcome::Mismatch;
    }
    // The whole file is read before the buffer changes, so a failed read leaves the buffer as it was.
    // One byte more than fits shows a file that grew after its length was taken.
    std::array<std::uint8_t, ImageBuffer::kSize + 1> staging{};
    int error = 0;
    // ReadFull stops at end of file or once the span is full, so got is at most 65,537.
    const std::ptrdiff_t got = file.ReadFull(staging, &error);
    file.Close();
    if (got < 0) {
        FileErrorReport::CantRead(m_ui, *path, error);
        // Both answers come after the report is shown: ECANCELED gives Cancelled and any other
        // errno gives FileError.
        return error == ECANCELED ? Outcome::Cancelled : Outcome::FileError;
    }
    const auto length = static_cast<std::size_t>(got);
    if (length > ImageBuffer::kSize) {
        m_ui.MessageBox("Source file is too big!", kReadCaption, MB_ICONINFORMATION);
        return Outcome::Mismatch;
    }
    // The whole buffer takes the blank value first, so bytes past a short file read as blank; e.g.
    // a 2,048-byte file with blank 0xFF leaves 0x0800 to 0xFFFF at 0xFF.
    m_buffer.Fill(blankValue);
    std::copy_n(staging.begin(), length, m_buffer.Bytes().begin());
    // Only the bytes the file supplied are shown, not all 64 KiB.
    m_ui.ShowBuffer(std::span<const std::uint8_t>(m_buffer.Bytes().data(), length));
    return Outcome::Success;
}

Outcome BufferFileCommands::WriteFromBuffer(std::optional<std::uint32_t> size) {
    if (!CheckSize(size)) {
        return Outcome::Unsupported;
    }
    const auto path = m_ui.ChooseFile({FileChooserRequest::Mode::Save, kSaveFilter, kDefaultExt});
    if (!path) {
        return Outcome::Cancelled;
    }
    // Anything at that name counts as existing, also a file this user cannot read.
    struct stat existing {};
    // lstat looks at the name itself, so even a dangling symbolic link asks before overwriting;
    // any answer but Yes cancels.
    if (::lstat(path->c_str(), &existing) == 0 &&
        m_ui.MessageBox("Overwrite selected file?", "File already exist!", MB_YESNO | MB_ICONQUESTION) !=
            IDYES) {
        return Outcome::Cancelled;
    }
    AtomicFileWriter writer(*path);
    // A failed Create shows a fixed message without the errno; later failures name the system's
    // reason.
    if (writer.Create() != 0) {
        m_ui.MessageBox("Can't create file to write!", FileErrorReport::kCaption, MB_ICONEXCLAMATION);
        return Outcome::FileError;
    }
    // CheckSize has made sure size is set and at most kSize, so the span stays inside the buffer.
    int error = writer.Write(std::span<const std::uint8_t>(m_buffer.Bytes().data(), *size));
    if (error == 0) {
        // Commit runs only after a complete write; on either failure Abort drops what was written
        // before the report.
        error = writer.Commit();
    }
    if (error != 0) {
        writer.Abort();
        FileErrorReport::CantWrite(m_ui, *path, error);
        return Outcome::FileError;
    }
    // The caption is the file name alone, e.g. "dump.bin" for "/tmp/dump.bin".
    m_ui.MessageBox("File write done!", std::filesystem::path(*path).filename().string(), MB_ICONEXCLAMATION);
    return Outcome::Success;
}

Outcome BufferFileCommands::CompareToBuffer(std::optional<std::uint32_t> size) {
    if (!CheckSize(size)) {
        return Outcome::Unsupported;
    }
    const auto path = m_ui.ChooseFile({FileChooserRequest::Mode::Open, kOpenFilter, kDefaultExt});
    if (!path) {
        return Outcome::Cancelled;
    }
    InputFile file;
    if (const int error = file.Open(*path, [this](int fd) { return m_ui.WaitForInput(fd); }); error != 0) {
        return FileErrorReport::CantOpenSource(m_ui, *path, kReadCaption, error);
    }
    // A pipe has no length to look at first: one byte more than the device shows one that is longer.
    if (!file.IsPipe() && file.Length() != *size) {
        m_ui.MessageBox("Different size ROM vs FILE!", kCompareCaption, MB_ICONINFORMATION);
        return Outcome::Mismatch;
    }
    std::array<std::uint8_t, ImageBuffer::kSize + 1> contents{};
    int error = 0;
    const std::ptrdiff_t got =
        file.ReadFull(std::span(contents.data(), *size + (file.IsPipe() ? 1 : 0)), &error);
    file.Close();
    if (got < 0) {
        FileErrorReport::CantRead(m_ui, *path, error);
        return error == ECANCELED ? Outcome::Cancelled : Outcome::FileError;
    }
    if (static_cast<std::size_t>(got) != *size) {
        // The file shrank after its length was taken, or a pipe held another length.
        m_ui.MessageBox("Different size ROM vs FILE!", kCompareCaption, MB_ICONINFORMATION);
        return Outcome::Mismatch;
    }
    const auto buffer = m_buffer.Bytes();
    // Only the first differing address is reported; e.g. buffer 0x3C against file 0x3D at 0x0100
    // shows "at address =0100: Buffer =3C vs File=3D".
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
