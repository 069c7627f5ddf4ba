/*
 * Runs the two conversion tools over one shared streaming loop. BinToText and TextToBin each give
 * Convert a chooser request, an output suffix, the most output one block can produce, and a
 * closure that owns its encoder or decoder. Convert opens the source, derives the output name and
 * creates the output through AtomicFileWriter. It then reads blocks of kBlockSize, converts each
 * one and writes it, and commits after the last block. On a stop request or any read or write
 * failure it aborts the writer, so the existing output stays.
 */
#include "files/ConversionTools.h"

#include "files/FileErrorReport.h"
#include "files/OutputPathRule.h"
#include "formats/HexTextDecoder.h"
#include "formats/HexTextEncoder.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileIdentity.h"
#include "platform/InputFile.h"
#include "ui/WindowInterface.h"

#include <algorithm>
#include <cerrno>
#include <memory>

namespace fenro {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr const char* kBinToText = "BIN to TEXT";
constexpr const char* kTextToBin = "TEXT to BIN";

} // namespace

ConversionTools::ConversionTools(WindowInterface& ui) : m_ui(ui) {}

Outcome ConversionTools::BinToText() {
    const Outcome outcome =
        Convert({FileChooserRequest::Mode::Open,
                 "BIN Files (*.bin)|*.bin|ROM Files (*.rom)|*.rom|All Files (*.*)|*.*||", "*.bin"},
                kBinToText, "txt", HexTextEncoder::MaxOutput(kBlockSize),
                [encoder = HexTextEncoder()](std::span<const std::uint8_t> in, std::uint8_t* out) mutable {
                    return encoder.Encode(in, out);
                });
    // Only BinToText shows a Done box; TextToBin returns its outcome silently.
    if (outcome == Outcome::Success) {
        m_ui.MessageBox("Done!", kBinToText, MB_ICONINFORMATION);
    }
    return outcome;
}

Outcome ConversionTools::TextToBin() {
    return Convert({FileChooserRequest::Mode::Open, "Text Files (*.txt)|*.txt||", "*.txt"}, kTextToBin, "bin",
                   HexTextDecoder::MaxOutput(kBlockSize),
                   [decoder = HexTextDecoder()](std::span<const std::uint8_t> in, std::uint8_t* out) mutable {
                       return decoder.Decode(in, out);
                   });
}

Outcome ConversionTools::Convert(const FileChooserRequest& request, const char* caption,
                                 std::string_view outputSuffix, std::size_t maxOutput,
                                 const BlockConverter& convert) {
    const auto source = m_ui.ChooseFile(request);
    if (!source) {
        return Outcome::Cancelled;
    }
    InputFile input;
    // A device never ends (/dev/zero) and its output name would be made in /dev: only files and pipes.
    if (const int error = input.Open(
            *source, [this](int fd) { return m_ui.WaitForInput(fd); }, InputFile::Accept::FilesAndPipes);
        error != 0) {
        return FileErrorReport::CantOpenSource(m_ui, *source, caption, error);
    }
    // Apply returns nothing when the name is too short to replace its last three characters. That
    // case is reported below.
    const auto output = OutputPathRule::Apply(*source, outputSuffix);
    // Linux does not keep an open source from being replaced: refuse an output that is the source itself,
    // under its own name, a link or another hard link.
    const std::optional<FileIdentity> existing = output ? FileIdentity::Of(*output) : std::nullopt;
    // The output is compared with the opened source by identity, not by name, so "./x.bin" or a
    // link to the source is caught too.
    const bool sameFile = existing && existing->SameFile(input.Identity());
    AtomicFileWriter writer(output.value_or(std::string()));
    // Create runs only when there is an output name and it is not the source.
    const int created = !output || sameFile ? 0 : writer.Create();
    if (!output || sameFile || created != 0) {
        const char* text = "Cant't open destination file!";
        if (!output) {
            m_ui.Note("Can't name the output of " + *source + ": its name is shorter than three characters");
            m_ui.MessageBox(text, caption, MB_ICONEXCLAMATION);
        } else {
            FileErrorReport::CantCreate(
                m_ui, *output, sameFile ? "it is the source file itself" : FileErrorReport::Reason(created),
                text, caption);
        }
        return Outcome::FileError;
    }

    const auto in = std::make_unique<std::uint8_t[]>(kBlockSize);
    // maxOutput bounds one block's output, so this buffer never needs to grow.
    const auto out = std::make_unique<std::uint8_t[]>(maxOutput);
    // The length taken at the start is converted, no more: a device such as /dev/zero would never end.
    // A pipe has no length and is converted until its writer closes it.
    std::uint64_t left = input.Length();
    // A 150 KiB file takes three passes of 64, 64 and 22 KiB. A pipe loops until a read returns 0.
    while (left > 0 || input.IsPipe()) {
        if (m_ui.StopRequested()) {
            // The program is being ended: the unfinished output goes, the old one stays.
            input.Close();
            writer.Abort();
            return Outcome::Cancelled;
        }
        int error = 0;
        const std::size_t ask =
            input.IsPipe() ? kBlockSize : static_cast<std::size_t>(std::min<std::uint64_t>(left, kBlockSize));
        const std::ptrdiff_t got = input.Read(std::span(in.get(), ask), &error);
        if (got < 0) {
            input.Close();
            writer.Abort();
            FileErrorReport::CantRead(m_ui, *source, error);
            return error == ECANCELED ? Outcome::Cancelled : Outcome::FileError;
        }
        // Data that ends before the length is used up, as when a file shrank, also ends the loop.
        if (got == 0) {
            break;
        }
        // min keeps left from wrapping below zero if a read returns more than was left.
        left -= std::min<std::uint64_t>(left, static_cast<std::uint64_t>(got));
        const std::size_t produced =
            convert(std::span<const std::uint8_t>(in.get(), static_cast<std::size_t>(got)), out.get());
        error = writer.Write(std::span<const std::uint8_t>(out.get(), produced));
        if (error != 0) {
            input.Close();
            writer.Abort();
            FileErrorReport::CantWrite(m_ui, *output, error);
            return Outcome::FileError;
        }
    }
    input.Close();
    // Commit is the only step that replaces the output, so a failure here still leaves the old
    // output in place.
    if (const int error = writer.Commit(); error != 0) {
        FileErrorReport::CantWrite(m_ui, *output, error);
        return Outcome::FileError;
    }
    return Outcome::Success;
}

} // namespace fenro
