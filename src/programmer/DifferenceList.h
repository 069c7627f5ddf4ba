#pragma once

#include "programmer/Burnability.h"
#include "ui/DifferenceTable.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fenro {

// Every address at which a device differs from the buffer, each with whether the buffer's byte can be
// burned over the device's. The K556RT4 is compared on the low four bits of both, as it keeps only four.
class DifferenceList {
public:
    struct Difference {
        std::uint16_t address = 0;
        std::uint8_t buffer = 0; // as the buffer holds it
        std::uint8_t device = 0; // as judged: a K556RT4's low four bits
        Burnability::Verdict verdict = Burnability::Verdict::Burnable;
    };

    DifferenceList() = default;
    // The first size bytes of buffer and device for the type of row.
    static DifferenceList Of(int row, std::span<const std::uint8_t> buffer,
                             std::span<const std::uint8_t> device);

    const std::vector<Difference>& Items() const { return m_items; }
    bool Empty() const { return m_items.empty(); }
    // The differences that cannot be burned as they stand.
    DifferenceList Conflicts() const;
    std::size_t Size() const { return m_size; }

    // "0x01F3 buffer 5A device FF burnable"
    static std::string Line(const Difference& difference);
    // "3 of 8192 bytes differ: 2 burnable, 1 needs erase", or "The device matches the buffer."
    std::string Summary() const;

    // The check before a burn ends it without burning when the device already holds the image, or with
    // the conflicts listed under RefusalSummary ("3 bytes cannot be burned over what the device holds.").
    static constexpr const char* kHoldsImage = "The device already holds the image.";
    std::string RefusalSummary() const;
    // The Differences dialog's table (Address / Buffer / Device / Burn) under summary.
    DifferenceTable Table(const std::string& summary) const;

private:
    std::vector<Difference> m_items;
    std::size_t m_size = 0;
};

} // namespace fenro
