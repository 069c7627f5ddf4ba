#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fenro {

// What the Differences dialog shows: a summary line, a table of four columns with a row per address, and
// for "Save list…" one line of text per row.
struct DifferenceTable {
    struct Row {
        std::uint16_t address = 0;
        std::array<std::string, 4> cells;
        std::string line; // "0x01F3 buffer 5A device FF burnable"
    };

    std::string summary;
    std::array<std::string, 4> columns;
    std::vector<Row> rows;

    // The saved list: every row's line, each ended by a line feed.
    std::string Text() const {
        std::string text;
        for (const Row& row : rows) {
            text += row.line;
            text += '\n';
        }
        return text;
    }
};

} // namespace fenro
