/*
 * Keeps the recent-files list in a vector, newest first. Load filters stored paths without
 * reporting anything, while Add and Remove change the list and then call the changed callback.
 * EntryText formats one entry for the submenu.
 */
#include "commands/RecentFileList.h"

#include "platform/Utf8Path.h"

#include <algorithm>
#include <utility>

namespace fenro {

RecentFileList::RecentFileList(std::function<void()> changed) : m_changed(std::move(changed)) {}

void RecentFileList::Load(const std::vector<std::string>& stored) {
    m_files.clear();
    for (const std::string& path : stored) {
        // The size test comes first, so once kMax paths are kept every later stored path is
        // skipped; those that pass keep their stored order.
        if (m_files.size() < kMax && !path.empty() && Utf8Path(path).is_absolute() &&
            std::find(m_files.begin(), m_files.end(), path) == m_files.end()) {
            m_files.push_back(path);
        }
    }
}

void RecentFileList::Add(const std::string& path) {
    // Erasing first moves a path that is already listed to the top instead of listing it twice.
    // For example, adding the third of eight entries still leaves eight, with that one first.
    std::erase(m_files, path);
    m_files.insert(m_files.begin(), path);
    if (m_files.size() > kMax) {
        m_files.resize(kMax);
    }
    if (m_changed) {
        m_changed();
    }
}

void RecentFileList::Remove(const std::string& path) {
    // The callback runs only when something was erased, so removing a path that is not listed
    // reports nothing.
    if (std::erase(m_files, path) > 0 && m_changed) {
        m_changed();
    }
}

std::string RecentFileList::EntryText(std::size_t index) const {
    std::string shown = Utf8String(Utf8Path(m_files.at(index)).make_preferred());
    // Index 0 begins the text with "&1 ", so the entry number follows the leading '&'.
    std::string text(1, '&');
    text.append(std::to_string(index + 1)).push_back(' ');
    for (const char c : shown) {
        text += c;
        if (c == '&') {
            text += '&';
        }
    }
    return text;
}

} // namespace fenro
