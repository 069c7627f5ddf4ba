#include "programmer/AutoProgram.h"

#include "buffer/Crc32.h"
#include "buffer/ImageBuffer.h"
#include "programmer/BoardCommands.h"
#include "programmer/Burnability.h"
#include "programmer/OperationEngine.h"
#include "programmer/RomTypeTable.h"
#include "window/WindowInterface.h"

#include <cstdio>
#include <string>

namespace fenro {

AutoProgram::Steps AutoProgram::Defaults(int row) {
    return {CanErase(row), CanCheck(row), true};
}

bool AutoProgram::CanErase(int row) {
    return RomTypeTable::IsRow(row) && RomTypeTable::IsErasable(RomTypeTable::Row(row));
}

bool AutoProgram::CanCheck(int row) {
    return RomTypeTable::IsRow(row) && Burnability::NeedsCheck(RomTypeTable::Row(row));
}

AutoProgram::AutoProgram(WindowInterface& ui, OperationEngine& engine, BoardCommands& commands,
                         const ImageBuffer& buffer)
    : DeviceSequence(ui, engine), m_commands(commands), m_buffer(buffer), m_device(ImageBuffer::kSize) {}

void AutoProgram::Start(int row, Steps steps) {
    Open();
    m_differences = {};
    if (!RomTypeTable::IsRow(row)) {
        m_ui.MessageBox("Unsupported Device!", m_ui.AppName(), MB_OK | MB_ICONEXCLAMATION);
        Close(Outcome::Unsupported);
        return;
    }
    m_row = row;
    m_steps = {steps.erase && CanErase(row), steps.check && CanCheck(row), steps.verify};
    if (m_steps.erase) {
        m_ui.SetStatusText("ERASE...");
        m_ui.RepaintNow();
        // Waits for the board's answer with the UI thread blocked, as the Erase command does.
        if (const Outcome erased = m_commands.EraseWithoutQuestion(row, false); erased != Outcome::Success) {
            Close(erased);
            return;
        }
    }
    if (m_steps.check) {
        Check();
    } else {
        Burn();
    }
}

void AutoProgram::Check() {
    ReadStep("check", m_device, m_row, [this] {
        const DifferenceList differences = DifferenceList::Of(m_row, m_buffer.Bytes(), m_device);
        if (differences.Empty()) {
            Close(Outcome::Success);
            m_ui.MessageBox("The device already holds the image.", kCaption, MB_OK | MB_ICONINFORMATION);
            return;
        }
        m_differences = differences.Conflicts();
        if (m_differences.Empty()) {
            Burn();
            return;
        }
        Close(Outcome::Mismatch);
        m_ui.ShowDifferences(m_differences.Table(std::to_string(m_differences.Items().size()) +
                                                 " bytes cannot be burned over what the device holds."));
    });
}

void AutoProgram::Burn() {
    BurnStep(m_row, [this] {
        if (m_steps.verify) {
            Verify();
        } else {
            Programmed(false);
        }
    });
}

void AutoProgram::Verify() {
    ReadStep("verify", m_device, m_row, [this] {
        m_differences = DifferenceList::Of(m_row, m_buffer.Bytes(), m_device);
        if (m_differences.Empty()) {
            Programmed(true);
            return;
        }
        Close(Outcome::Mismatch);
        m_ui.ShowDifferences(m_differences.Table(m_differences.Summary()));
    });
}

void AutoProgram::Programmed(bool verified) {
    const int size = RomTypeTable::Row(m_row).size;
    const std::uint32_t crc = Crc32::Of(m_buffer.Bytes().first(static_cast<std::size_t>(size)));
    char text[96];
    std::snprintf(text, sizeof text, "%s: %d bytes, CRC-32 %08X.",
                  verified ? "Programmed and verified" : "Programmed", size, static_cast<unsigned>(crc));
    Close(Outcome::Success);
    m_ui.MessageBox(text, kCaption, MB_OK | MB_ICONINFORMATION);
}

} // namespace fenro
