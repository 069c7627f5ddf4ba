/*
 * Searches the shown bytes for a hex byte sequence or literal text. Find prompts, parses and
 * remembers the query, and FindFrom searches through ByteFinder and selects the match through the
 * view's callbacks. FindAgain reuses the last query, starting one byte past or before the current
 * cell.
 */
#include "hexedit/HexFinder.h"

#include "editing/ByteFinder.h"
#include "editing/HexTextParser.h"
#include "ui/WindowInterface.h"

#include <utility>

namespace fenro {

namespace {

constexpr const char* kFindCaption = "Find";

} // namespace

HexFinder::HexFinder(View view, WindowInterface& ui) : m_view(std::move(view)), m_ui(ui) {}

void HexFinder::Find(const Prompt& prompt) {
    // The prompt starts from the last query, or an empty one at first; a cancelled, empty or
    // unparsable query leaves the previous one remembered.
    const std::optional<Query> query = prompt(m_last.value_or(Query{}));
    if (!query || query->text.empty()) {
        return;
    }
    if (query->hex) {
        const HexTextParser::Result parsed = HexTextParser::Parse(query->text);
        if (!parsed.error.empty() || parsed.bytes.empty()) {
            m_ui.MessageBox("Not a hexadecimal byte sequence: " + query->text, kFindCaption,
                            MB_ICONEXCLAMATION);
            return;
        }
        m_bytes = parsed.bytes;
    } else {
        // Text is searched as its own bytes, one per char.
        m_bytes.assign(query->text.begin(), query->text.end());
    }
    m_last = query;
    FindFrom(m_view.current(), true);
}

void HexFinder::FindAgain(bool forward, const Prompt& prompt) {
    if (!m_last) {
        Find(prompt);
        return;
    }
    const std::size_t at = m_view.current();
    if (forward) {
        FindFrom(at + 1, true);
    } else if (at > 0) {
        FindFrom(at - 1, false);
    } else {
        m_ui.MessageBox("Not found.", kFindCaption, MB_ICONINFORMATION);
    }
}

bool HexFinder::FindFrom(std::size_t from, bool forward) {
    const std::span<const std::uint8_t> shown = m_view.shown();
    const std::optional<std::size_t> found =
        forward ? ByteFinder::Next(shown, m_bytes, from) : ByteFinder::Previous(shown, m_bytes, from);
    if (!found) {
        m_ui.MessageBox("Not found.", kFindCaption, MB_ICONINFORMATION);
        return false;
    }
    m_view.select(*found, m_bytes.size());
    return true;
}

} // namespace fenro
