#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace fenro {

// File > "Recent Files": the last image files read into the buffer or written from it, most recent first,
// each once, kMax at most, as absolute UTF-8 paths. The window keeps them in its settings and rebuilds the
// submenu when they change.
class RecentFileList {
public:
    static constexpr std::size_t kMax = 8;

    // changed: after every change of the list (the window saves it and rebuilds its submenu).
    explicit RecentFileList(std::function<void()> changed = {});

    // What the settings held: only absolute paths come in, each once, kMax at most; nothing is reported.
    void Load(const std::vector<std::string>& stored);
    // To the top of the list (once), the oldest beyond kMax dropped.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& Files() const { return m_files; }

    // The submenu's text of entry `index` (0 the first): "&1 C:\fw\image.bin", an '&' of the path doubled
    // so it shows as itself.
    std::string EntryText(std::size_t index) const;

private:
    std::function<void()> m_changed;
    std::vector<std::string> m_files;
};

} // namespace fenro
