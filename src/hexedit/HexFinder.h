#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fenro {

class WindowInterface;

// Find in the hex view: hex bytes or a text (UTF-8), from the current cell on to the end, without
// wrapping; Find next and Find previous go on from the match, which is selected. "Not found." when there
// is no more.
class HexFinder {
public:
    struct Query {
        std::string text;
        bool hex = true;
    };
    // Asks for what to find, showing the last query; nothing when cancelled.
    using Prompt = std::function<std::optional<Query>(const Query& last)>;
    // What the finder works on: the view's shown bytes, its current cell, and the selection of a match.
    struct View {
        std::function<std::span<const std::uint8_t>()> shown;
        std::function<std::size_t()> current;
        std::function<void(std::size_t first, std::size_t count)> select;
    };

    HexFinder(View view, WindowInterface& ui);

    void Find(const Prompt& prompt);
    // Without an earlier query, Find.
    void FindAgain(bool forward, const Prompt& prompt);
    const std::optional<Query>& Last() const { return m_last; }

private:
    bool FindFrom(std::size_t from, bool forward);

    View m_view;
    WindowInterface& m_ui;
    std::optional<Query> m_last;
    std::vector<std::uint8_t> m_bytes;
};

} // namespace fenro
