/*
 * Decides where a file chooser opens and which filter it selects, and what to remember once a file
 * is chosen. Patterns pulls the wildcard patterns out of a filter's last bracketed part, and
 * Matches tests one name against one pattern. The local Lists and ListsAll build on these two, and
 * PickFilter and FilterToStore use them to compare filters by their patterns as well as by their
 * exact text.
 */
#include "commands/FileChooserMemory.h"

#include "platform/Utf8Path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace fenro {

namespace {

// The cast through unsigned char keeps bytes above 127, as in UTF-8 names, a valid argument to
// tolower.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// A filter whose text has no bracketed patterns lists no name at all.
bool Lists(const std::string& filter, const std::string& fileName) {
    const std::vector<std::string> patterns = FileChooserMemory::Patterns(filter);
    return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
        return FileChooserMemory::Matches(pattern, fileName);
    });
}

// "All Files (*)", or "(*.*)" as the common file dialog writes it.
bool ListsAll(const std::string& filter) {
    const std::vector<std::string> patterns = FileChooserMemory::Patterns(filter);
    return std::any_of(patterns.begin(), patterns.end(),
                       [](const std::string& pattern) { return pattern == "*" || pattern == "*.*"; });
}

} // namespace

// The error_code form keeps is_directory from throwing, so a folder that cannot be checked falls
// back to current.
std::string FileChooserMemory::StartFolder(const std::string& stored, const std::string& current) {
    std::error_code error;
    if (!stored.empty() && Utf8Path(stored).is_absolute() &&
        std::filesystem::is_directory(Utf8Path(stored), error)) {
        return stored;
    }
    return current;
}

std::string FileChooserMemory::FolderOf(const std::string& chosenFile) {
    std::error_code error;
    // When the path cannot be made absolute it is used as given; lexically_normal folds
    // "a/./b/../fw.bin" to "a/fw.bin", whose parent is "a".
    const std::filesystem::path absolute = std::filesystem::absolute(Utf8Path(chosenFile), error);
    return Utf8String((error ? Utf8Path(chosenFile) : absolute).lexically_normal().parent_path());
}

std::size_t FileChooserMemory::PickFilter(const std::vector<std::string>& filters,
                                          const std::string& stored) {
    if (stored.empty()) {
        return 0;
    }
    // Exact text wins first; otherwise "BIN Files (*.bin)" finds "Binary Files (*.bin)", because
    // both give the same pattern list in the same order.
    const auto same = std::find(filters.begin(), filters.end(), stored);
    if (same != filters.end()) {
        return static_cast<std::size_t>(same - filters.begin());
    }
    const std::vector<std::string> patterns = Patterns(stored);
    // A stored text with no patterns would otherwise match the first filter that also has none.
    if (patterns.empty()) {
        return 0;
    }
    const auto alike = std::find_if(filters.begin(), filters.end(),
                                    [&](const std::string& filter) { return Patterns(filter) == patterns; });
    return alike != filters.end() ? static_cast<std::size_t>(alike - filters.begin()) : 0;
}

std::string FileChooserMemory::FilterToStore(const std::vector<std::string>& filters, std::size_t selected,
                                             const std::string& chosenFile) {
    const std::string name = Utf8String(Utf8Path(chosenFile).filename());
    // A selected index out of range goes straight to the search below.
    if (selected < filters.size() && Lists(filters[selected], name)) {
        return filters[selected];
    }
    // A name typed with an extension of its own: the filter that shows such files next time.
    for (const bool wildcard : {false, true}) {
        for (const std::string& filter : filters) {
            if (ListsAll(filter) == wildcard && Lists(filter, name)) {
                return filter;
            }
        }
    }
    return {};
}

std::vector<std::string> FileChooserMemory::Patterns(const std::string& filter) {
    // The last bracketed part, at the end of the text.
    std::string text = filter;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.pop_back();
    }
    // The text must end in ')' and contain no other bracket after the last '(': "X (a(b))" and "A
    // (b) c" both give no patterns.
    const std::size_t open = text.rfind('(');
    if (text.empty() || text.back() != ')' || open == std::string::npos ||
        text.find_first_of("()", open + 1) != text.size() - 1) {
        return {};
    }
    std::istringstream inside(text.substr(open + 1, text.size() - open - 2));
    std::vector<std::string> patterns;
    // Patterns are separated by any run of whitespace.
    for (std::string pattern; inside >> pattern;) {
        patterns.push_back(pattern);
    }
    return patterns;
}

bool FileChooserMemory::Matches(const std::string& pattern, const std::string& fileName) {
    // Greedy wildcard match with one back-track point for the last '*'.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string::npos;
    std::size_t resume = 0;
    while (n < fileName.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(fileName[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first matches nothing; resume marks where it would start swallowing.
            star = p++;
            resume = n;
        } else if (star != std::string::npos) {
            // "*.bin" against "fw.BIN": '.' fails at 'f' and at 'w', so the star takes one more
            // character each time, then ".BIN" matches.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty remainder.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

} // namespace fenro
