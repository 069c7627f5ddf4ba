/*
 * Reads the device several times as a chain of engine reads: each pass's completion callback
 * starts the next, and the last one calls Judge. Judge compares the reads through UnstableReads,
 * puts the first read into the buffer and shows it. It then ends the sequence as Mismatch, with
 * the unstable addresses in the log and the Differences table, or as Success, with the image's
 * CRC.
 */
#include "programmer/VerifiedRead.h"

#include "buffer/ImageBuffer.h"
#include "programmer/ChipImage.h"
#include "programmer/OperationEngine.h"
#include "programmer/RomTypeTable.h"
#include "ui/WindowInterface.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace fenro {

namespace {
// Indexed by pass number; the array has kMaxPasses entries, so every clamped pass count has a
// name.
constexpr std::array<const char*, VerifiedRead::kMaxPasses> kPassNames{
    "read", "pass 2", "pass 3", "pass 4", "pass 5", "pass 6", "pass 7", "pass 8", "pass 9"};
} // namespace

VerifiedRead::VerifiedRead(WindowInterface& ui, OperationEngine& engine, ImageBuffer& buffer)
    : DeviceSequence(ui, engine), m_buffer(buffer) {}

void VerifiedRead::Start(unsigned passes, bool announce) {
    Open();
    m_announce = announce;
    m_unstable = {};
    // Out-of-range counts are clamped: 1 gives 2 passes, 12 gives 9. Each read gets a whole
    // buffer-sized vector, and m_unstable is cleared so Unstable() does not report an earlier run.
    m_reads.assign(std::clamp(passes, kMinPasses, kMaxPasses), std::vector<std::uint8_t>(ImageBuffer::kSize));
    Pass(0);
}

void VerifiedRead::Pass(std::size_t index) {
    // The first read takes the selected type; the others read the same device.
    const std::optional<int> row = index == 0 ? std::nullopt : std::optional<int>(m_engine.Row());
    ReadStep(kPassNames[index], m_reads[index], row, [this, index] {
        if (index + 1 < m_reads.size()) {
            Pass(index + 1);
        } else {
            Judge();
        }
    });
}

void VerifiedRead::Judge() {
    const RomType& type = RomTypeTable::Row(m_engine.Row());
    const auto size = static_cast<std::size_t>(type.size);
    // Judged on the engine's row, the type the reads were made for.
    m_unstable = UnstableReads::Of(type.id, m_reads);
    // Filling first leaves the blank value past the device: for an i2716, bytes from 2048 on are
    // 0xFF.
    m_buffer.Fill(type.blankValue);
    std::copy_n(m_reads.front().begin(), size, m_buffer.Bytes().begin());
    const std::span<const std::uint8_t> image = m_buffer.Bytes().first(size);
    if (!m_unstable.Empty()) {
        Close(Outcome::Mismatch, UnstableList());
        m_ui.ShowBuffer(image);
        m_ui.ShowDifferences(m_unstable.Table());
        return;
    }
    // What the chip holds: a K556RT4's low nibbles, whatever its floating high bits gave.
    const auto crc = ChipImage::Crc(type, image);
    SetCrc(crc);
    const char* crcName = RomTypeTable::IsFourBitWide(type) ? "low-nibble CRC-32" : "CRC-32";
    char text[96];
    // Two passes get their own wording; from three on the count is named.
    if (m_reads.size() == 2) {
        std::snprintf(text, sizeof text, "Both reads agree: %zu bytes, %s %08X.", size, crcName,
                      static_cast<unsigned>(crc));
    } else {
        std::snprintf(text, sizeof text, "All %zu reads agree: %zu bytes, %s %08X.", m_reads.size(), size,
                      crcName, static_cast<unsigned>(crc));
    }
    Close(Outcome::Success, text);
    m_ui.ShowBuffer(image);
    // Only the window's box depends on announce; the log line and the buffer view come in either
    // case.
    if (m_announce) {
        m_ui.MessageBox(text, "Verified read", MB_OK | MB_ICONINFORMATION);
    }
}

std::string VerifiedRead::UnstableList() const {
    // For the log: which addresses, the first ones when there are many.
    constexpr std::size_t kListed = 16;
    const auto& items = m_unstable.Items();
    std::string text = "Reads differ at";
    // At most 16 addresses, the first without a comma: 20 unstable addresses give 16 listed, then
    // " and 4 more".
    for (std::size_t i = 0; i < items.size() && i < kListed; ++i) {
        char address[24];
        std::snprintf(address, sizeof address, "%s 0x%04X", i == 0 ? "" : ",", unsigned{items[i].address});
        text.append(address);
    }
    if (items.size() > kListed) {
        text.append(" and ").append(std::to_string(items.size() - kListed)).append(" more");
    }
    return text;
}

} // namespace fenro
