/*
 * Turns resource-style filter text, with parts separated by bars, into the pair list that the
 * common file dialog takes, and takes a default extension from a pattern.
 */
#include "win32app/FileDialogFilter.h"

#include <vector>

namespace fenro {

namespace {

// Splits on bars and appends description and pattern pairs. For example, "A|*.a||" gives the parts
// "A", "*.a" and "", so one pair is kept and the odd part left over is dropped.
void AddPairs(std::string_view filter, std::string& list) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start < filter.size()) {
        const std::size_t bar = filter.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? filter.size() : bar;
        parts.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() || parts[i + 1].empty()) {
            break; // "||": the end of the list
        }
        list.append(parts[i]).push_back('\0');
        list.append(parts[i + 1]).push_back('\0');
    }
}

} // namespace

std::string FileDialogFilter::ToFilterList(std::string_view filter, std::string_view more) {
    std::string list;
    AddPairs(filter, list);
    AddPairs(more, list);
    // The extra NUL gives the list its final empty string; a list with no pairs stays fully empty.
    if (!list.empty()) {
        list.push_back('\0');
    }
    return list;
}

std::string FileDialogFilter::DefaultExtension(std::string_view defaultExt) {
    // Taking the text after the last dot turns "*.bin" into "bin", while "*.*" leaves "*", which
    // the wildcard test refuses.
    const std::size_t dot = defaultExt.rfind('.');
    const std::string_view extension =
        dot == std::string_view::npos ? defaultExt : defaultExt.substr(dot + 1);
    if (extension.find_first_of("*?") != std::string_view::npos) {
        return {};
    }
    return std::string(extension);
}

} // namespace fenro
