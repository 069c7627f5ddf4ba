/*
 * Builds clipboard text from the hex view. When the selection covers exactly the bytes of its
 * rows, it copies those rows as address-prefixed lines; otherwise it copies the selected bytes as
 * space-separated hex pairs.
 */
#include "hexedit/HexCopy.h"

#include "hexedit/HexMoves.h"

#include <algorithm>
#include <cstdio>

namespace fenro {

namespace {

void AppendByte(std::string& text, std::uint8_t byte) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02X", byte);
    text += digits;
}

} // namespace

std::string HexCopy::RowsText(std::span<const std::size_t> rows, std::span<const std::uint8_t> shown) {
    constexpr std::size_t kRow = HexMoves::kBytesPerRow;
    std::string text;
    for (const std::size_t row : rows) {
        const std::size_t first = row * kRow;
        // Rows past the shown bytes are skipped, and the last row stops at the end of the shown
        // bytes.
        if (first >= shown.size()) {
            continue;
        }
        char address[8];
        std::snprintf(address, sizeof address, "%04X", static_cast<unsigned>(first));
        text += address;
        for (std::size_t at = first; at < std::min(first + kRow, shown.size()); ++at) {
            text += ' ';
            AppendByte(text, shown[at]);
        }
        text += '\n';
    }
    return text;
}

std::string HexCopy::Text(std::span<const std::size_t> rows, std::span<const std::size_t> addresses,
                          std::span<const std::uint8_t> shown) {
    constexpr std::size_t kRow = HexMoves::kBytesPerRow;
    std::size_t wholeRowBytes = 0;
    std::size_t lastRow = static_cast<std::size_t>(-1);
    for (const std::size_t address : addresses) {
        const std::size_t row = address / kRow;
        // Sums the shown bytes of each distinct row that holds a selected address; with ascending
        // addresses a row repeats only in a run, so lastRow catches it.
        if (row != lastRow && row * kRow < shown.size()) {
            wholeRowBytes += std::min(kRow, shown.size() - row * kRow);
            lastRow = row;
        }
    }
    // Equal counts mean every byte of those rows is selected; with no addresses both are 0, so the
    // rows are copied.
    if (addresses.size() == wholeRowBytes) {
        return RowsText(rows, shown);
    }
    std::string text;
    for (const std::size_t address : addresses) {
        if (address < shown.size()) {
            if (!text.empty()) {
                text += ' ';
            }
            AppendByte(text, shown[address]);
        }
    }
    return text;
}

} // namespace fenro
