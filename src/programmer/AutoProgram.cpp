/*
 * Runs a device command as a chain of engine operations (erase, check, burn, verify), where each
 * step continues from the previous step's success callback. Run resets the per-run state and asks
 * its question. It then erases with the UI thread blocked, records the image's CRC, and hands off
 * to Check or Burn. Check goes on to Burn only when no difference conflicts, Burn goes to Verify
 * or Programmed, and Programmed closes the run. m_row and m_steps are set once in Run and read by
 * every later step. m_style.reports chooses between one box per step (EachStep) and a single box
 * at the end (AtTheEnd).
 */
#include "programmer/AutoProgram.h"

#include "buffer/ImageBuffer.h"
#include "programmer/BoardCommands.h"
#include "programmer/Burnability.h"
#include "programmer/ChipImage.h"
#include "programmer/OperationEngine.h"
#include "programmer/RomTypeTable.h"
#include "ui/WindowInterface.h"

#include <cstdio>
#include <string>

namespace fenro {

// Because NeedsCheck is the negation of IsErasable, a valid row gets exactly one of erase and
// check ticked; verify always starts ticked.
AutoProgram::Steps AutoProgram::Defaults(int row) {
    return {CanErase(row), CanCheck(row), true};
}

bool AutoProgram::CanErase(int row) {
    // IsRow comes first so Row is never looked up with an out-of-range index; such an index gives
    // false.
    return RomTypeTable::IsRow(row) && RomTypeTable::IsErasable(RomTypeTable::Row(row));
}

bool AutoProgram::CanCheck(int row) {
    return RomTypeTable::IsRow(row) && Burnability::NeedsCheck(RomTypeTable::Row(row));
}

// Verify passes through unchanged. For an erasable type, {true, true, true} becomes {true, false,
// true}, since that type needs no check.
AutoProgram::Steps AutoProgram::Allowed(int row, Steps wanted) {
    return {wanted.erase && CanErase(row), wanted.check && CanCheck(row), wanted.verify};
}

AutoProgram::AutoProgram(WindowInterface& ui, OperationEngine& engine, BoardCommands& commands,
                         const ImageBuffer& buffer)
    : AutoProgram(ui, engine, commands, buffer, {kCaption, Reports::AtTheEnd}) {}

AutoProgram::AutoProgram(WindowInterface& ui, OperationEngine& engine, BoardCommands& commands,
                         const ImageBuffer& buffer, Style style)
    : DeviceSequence(ui, engine), m_commands(commands), m_buffer(buffer), m_style(style),
      m_device(ImageBuffer::kSize) {}

void AutoProgram::Start(int row, Steps steps) {
    Run(row, steps, true);
}

void AutoProgram::Run(int row, Steps steps, bool show) {
    // Open bumps the run counter, so endings of an earlier run are ignored. The flags are cleared
    // before any early return so Differences, HeldAlready and TakeBurned never report a previous
    // run.
    Open();
    m_show = show;
    m_differences = {};
    m_heldAlready = false;
    m_burned = false;
    const bool eachStep = m_style.reports == Reports::EachStep;
    // Only EachStep refuses an erase the type lacks; AtTheEnd silently drops it through Allowed
    // below. An invalid row with erase wanted is caught here, before the question.
    if (eachStep && steps.erase && !CanErase(row)) {
        // Nothing is asked or sent for a type that has no erase.
        m_ui.MessageBox("Unsupported Device!", m_ui.AppName(), MB_OK | MB_ICONEXCLAMATION);
        Close(Outcome::Unsupported);
        return;
    }
    // The burn's own question, asked before anything is erased or read; the dialog's OK is auto program's.
    if (eachStep && m_ui.MessageBox("Do you want burn ROM device with current buffer content?", "Sure?",
                                    MB_YESNO | MB_ICONQUESTION) != IDYES) {
        Close(Outcome::Cancelled);
        return;
    }
    if (!RomTypeTable::IsRow(row)) {
        m_ui.MessageBox("Unsupported Device!", m_ui.AppName(), MB_OK | MB_ICONEXCLAMATION);
        Close(Outcome::Unsupported);
        return;
    }
    m_row = row;
    // Later steps read m_steps, so a step the type does not allow is never started.
    m_steps = Allowed(row, steps);
    if (m_steps.erase) {
        m_ui.SetStatusText("ERASE...");
        m_ui.RepaintNow();
        // Waits for the board's answer with the UI thread blocked, as the Erase command does.
        if (const Outcome erased = m_commands.EraseWithoutQuestion(row, eachStep);
            erased != Outcome::Success) {
            Close(erased);
            return;
        }
    }
    // The record names the image the device is to hold.
    const RomType& type = RomTypeTable::Row(row);
    // The CRC covers the first type.size bytes of the buffer, through ChipImage so a four-bit type
    // gets its low nibbles' CRC. It is set before any step, so every ending record after a step
    // carries it.
    SetCrc(ChipImage::Crc(type, m_buffer.Bytes().first(static_cast<std::size_t>(type.size))));
    if (m_steps.check) {
        Check();
    } else {
        Burn();
    }
}

void AutoProgram::Check() {
    // m_device was sized ImageBuffer::kSize by the constructor and receives the device's contents.
    ReadStep("check", m_device, m_row, [this] {
        const DifferenceList differences = DifferenceList::Of(m_row, m_buffer.Bytes(), m_device);
        if (differences.Empty()) {
            m_heldAlready = true;
            // The run succeeds without burning anything; Close comes before the box so the
            // observer logs first.
            Close(Outcome::Success, DifferenceList::kHoldsImage);
            if (m_show) {
                m_ui.MessageBox(DifferenceList::kHoldsImage, m_style.caption, MB_OK | MB_ICONINFORMATION);
            }
            return;
        }
        // Conflicts keeps only the differences that cannot be burned over what the chip holds.
        // When it is empty, every difference is burnable and the burn proceeds.
        m_differences = differences.Conflicts();
        if (m_differences.Empty()) {
            Burn();
            return;
        }
        // Nothing has been written: the table says which bytes the chip cannot take and why.
        const std::string refusal = m_differences.RefusalSummary();
        Close(Outcome::Mismatch, refusal);
        if (m_show) {
            m_ui.ShowDifferences(m_differences.Table(refusal));
        }
    });
}

void AutoProgram::Burn() {
    const bool eachStep = m_style.reports == Reports::EachStep;
    BurnStep(
        m_row,
        [this] {
            // Set before the verify, so TakeBurned reports the burn even when the verify then
            // fails.
            m_burned = true;
            if (m_steps.verify) {
                Verify();
            } else {
                Programmed(false);
            }
        },
        eachStep);
}

void AutoProgram::Verify() {
    // EachStep uses the engine's read-back compare with its own boxes; AtTheEnd reads the device
    // here and lists every difference.
    if (m_style.reports == Reports::EachStep) {
        VerifyStep(m_row, [this] { Programmed(true); });
        return;
    }
    ReadStep("verify", m_device, m_row, [this] {
        m_differences = DifferenceList::Of(m_row, m_buffer.Bytes(), m_device);
        if (m_differences.Empty()) {
            Programmed(true);
            return;
        }
        const std::string summary = m_differences.Summary();
        Close(Outcome::Mismatch, summary);
        // Unlike the check's refusal, the verify's differences are shown whatever m_show says.
        m_ui.ShowDifferences(m_differences.Table(summary));
    });
}

void AutoProgram::Programmed(bool verified) {
    if (m_style.reports == Reports::EachStep) {
        Close(Outcome::Success); // the last step's own box has said so
        return;
    }
    // The same range and CRC as in Run.
    const RomType& type = RomTypeTable::Row(m_row);
    const auto image = m_buffer.Bytes().first(static_cast<std::size_t>(type.size));
    const auto crc = static_cast<unsigned>(ChipImage::Crc(type, image));
    const char* lead = verified ? "Programmed and verified" : "Programmed";
    char text[200];
    // Three texts exist: an eight-bit type, a four-bit image with no high bits, and a four-bit
    // image with high bits. For example, a four-bit image holding 0x3A at one address counts 1
    // dropped address and adds 0x0A to the CRC.
    if (!RomTypeTable::IsFourBitWide(type)) {
        std::snprintf(text, sizeof text, "%s: %d bytes, CRC-32 %08X.", lead, type.size, crc);
    } else if (const unsigned dropped = ChipImage::DroppedHighBits(type, image); dropped == 0) {
        std::snprintf(text, sizeof text, "%s: %d bytes, low-nibble CRC-32 %08X.", lead, type.size, crc);
    } else {
        // The chip holds the image's low nibbles: its CRC is theirs, and the box says what was left out.
        std::snprintf(text, sizeof text,
                      "%s: %d bytes, low-nibble CRC-32 %08X. The image has bits above the low four at %u "
                      "addresses; a K556RT4 keeps only the low four.",
                      lead, type.size, crc, dropped);
    }
    // Close comes before the box, so the log records the ending before the user sees it.
    Close(Outcome::Success, text);
    m_ui.MessageBox(text, kCaption, MB_OK | MB_ICONINFORMATION);
}

} // namespace fenro
