/*
 * Reads the whole device through ReadStep and, as that read's continuation, compares it with the
 * buffer. The comparison records the CRC of what was read and closes with Success or Mismatch.
 * When asked, it then shows the Differences table.
 */
#include "programmer/DifferenceScan.h"

#include "buffer/ImageBuffer.h"
#include "programmer/ChipImage.h"
#include "programmer/OperationEngine.h"
#include "programmer/RomTypeTable.h"
#include "ui/WindowInterface.h"

namespace fenro {

DifferenceScan::DifferenceScan(WindowInterface& ui, OperationEngine& engine, const ImageBuffer& buffer)
    : DeviceSequence(ui, engine), m_buffer(buffer), m_device(ImageBuffer::kSize) {}

void DifferenceScan::Start(bool show) {
    Open();
    m_show = show;
    m_differences = {};
    // Each start makes room for the largest image; Judge later cuts it down to the row's size.
    m_device.assign(ImageBuffer::kSize, 0);
    ReadStep("read", m_device, std::nullopt, [this] { Judge(); });
}

void DifferenceScan::Judge() {
    const int row = m_engine.Row();
    // Shrinks to the type's size so Of, the CRC and Device() see only the device's bytes.
    m_device.resize(static_cast<std::size_t>(RomTypeTable::Row(row).size));
    m_differences = DifferenceList::Of(row, m_buffer.Bytes(), m_device);
    SetCrc(ChipImage::Crc(RomTypeTable::Row(row), m_device)); // what the device holds
    // The same summary text is used both to close and as the table's heading.
    const std::string summary = m_differences.Summary();
    Close(m_differences.Empty() ? Outcome::Success : Outcome::Mismatch, summary);
    if (m_show) {
        m_ui.ShowDifferences(m_differences.Table(summary));
    }
}

} // namespace fenro
