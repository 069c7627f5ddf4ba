#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace fenro {

struct DifferenceTable;

// What the "Differences" dialog shows of a table, in the user's language: the summary, the four column
// headers and the cells. An address cell stands as it is; the other cells hold few distinct texts ("5A",
// "needs erase"), each translated once, so a table of 65,536 rows costs no more than a few translations.
class DifferenceTexts {
public:
    // The dialog's own texts, in this translation context.
    static const char* const kContext;
    static const char* const kCaption;
    static const char* const kSave;
    static const char* const kClose;
    static constexpr std::size_t kColumns = 4;

    // A text of the core in the user's language.
    using Translate = std::function<std::string(const std::string&)>;

    // table must outlive this.
    DifferenceTexts(const DifferenceTable& table, const Translate& translate);

    const std::string& Summary() const { return m_summary; }
    const std::string& Header(std::size_t column) const { return m_headers.at(column); }
    std::size_t Rows() const;
    // "" for a cell outside the table.
    const std::string& Cell(std::size_t row, std::size_t column) const;
    // "Save list…" has lines to save.
    bool MaySave() const { return Rows() > 0; }

private:
    const DifferenceTable& m_table;
    std::string m_summary;
    std::array<std::string, kColumns> m_headers;
    std::map<std::string, std::string> m_translated;
};

} // namespace fenro
