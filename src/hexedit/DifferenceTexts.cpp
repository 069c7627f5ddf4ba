/*
 * Translates a difference table once, up front: the summary and headers directly, and each
 * distinct text of the non-address columns into a map, so that Cell answers from the table and the
 * map without calling translate again.
 */
#include "hexedit/DifferenceTexts.h"

#include "ui/DifferenceTable.h"

#ifndef QT_TRANSLATE_NOOP
// Without Qt the macro yields the text itself, so the constants below build the same either way.
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace fenro {

const char* const DifferenceTexts::kContext = "DifferencesDialog";
const char* const DifferenceTexts::kCaption = QT_TRANSLATE_NOOP("DifferencesDialog", "Differences");
const char* const DifferenceTexts::kSave = QT_TRANSLATE_NOOP("DifferencesDialog", "Save list…");
const char* const DifferenceTexts::kClose = QT_TRANSLATE_NOOP("DifferencesDialog", "Close");

DifferenceTexts::DifferenceTexts(const DifferenceTable& table, const Translate& translate)
    : m_table(table), m_summary(translate(table.summary)) {
    for (std::size_t c = 0; c < kColumns; ++c) {
        m_headers[c] = translate(table.columns[c]);
    }
    for (const DifferenceTable::Row& row : table.rows) {
        for (std::size_t c = 1; c < kColumns; ++c) {
            if (!m_translated.contains(row.cells[c])) {
                m_translated.emplace(row.cells[c], translate(row.cells[c]));
            }
        }
    }
}

std::size_t DifferenceTexts::Rows() const {
    return m_table.rows.size();
}

const std::string& DifferenceTexts::Cell(std::size_t row, std::size_t column) const {
    static const std::string none;
    if (row >= m_table.rows.size() || column >= kColumns) {
        return none;
    }
    const std::string& cell = m_table.rows[row].cells[column];
    // Column 0 holds addresses and is shown as it stands; every other cell's text was put in
    // m_translated by the constructor, so at finds it.
    return column == 0 ? cell : m_translated.at(cell);
}

} // namespace fenro
