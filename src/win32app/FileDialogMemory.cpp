/*
 * Remembers the file dialog's starting folder and filter through the registry. The constructor
 * keeps the filter descriptions, and FilterIndex and Chosen convert between the dialog's one-based
 * index and the zero-based index that FileChooserMemory uses.
 */
#include "win32app/FileDialogMemory.h"

#include "commands/FileChooserMemory.h"
#include "win32app/RegistrySettings.h"
#include "win32app/WideText.h"

#include <algorithm>

namespace fenro {

namespace {
constexpr const wchar_t* kFolder = L"LastFolder";
constexpr const wchar_t* kFilter = L"LastFilter";
} // namespace

FileDialogMemory::FileDialogMemory(std::string_view filterList) {
    bool description = true;
    // Strings alternate between description and pattern, and only the descriptions are kept.
    for (std::size_t start = 0; start < filterList.size();) {
        // The min handles a list without a final NUL: find returns npos, which becomes the list's
        // end.
        const std::size_t end = std::min(filterList.find('\0', start), filterList.size());
        if (end == start) {
            break; // the empty string at the end
        }
        if (description) {
            m_filters.emplace_back(filterList.substr(start, end - start));
        }
        description = !description;
        start = end + 1;
    }
}

std::wstring FileDialogMemory::StartFolder() const {
    // The first call returns the size needed including the NUL. The second returns the length
    // copied without it, which the resize trims to.
    std::wstring current(static_cast<std::size_t>(GetCurrentDirectoryW(0, nullptr)) + 1, L'\0');
    current.resize(GetCurrentDirectoryW(static_cast<DWORD>(current.size()), current.data()));
    return WideText::FromUtf8(
        FileChooserMemory::StartFolder(RegistrySettings::LoadText(kFolder), WideText::ToUtf8(current)));
}

DWORD FileDialogMemory::FilterIndex() const {
    // Index 0 from PickFilter becomes the dialog's 1.
    return static_cast<DWORD>(FileChooserMemory::PickFilter(m_filters, RegistrySettings::LoadText(kFilter))) +
           1;
}

void FileDialogMemory::Chosen(const std::string& file, DWORD filterIndex) const {
    RegistrySettings::SaveText(kFolder, FileChooserMemory::FolderOf(file));
    // An index of 0 maps to m_filters.size(), one past the last description; for example, 2 maps
    // to 1.
    const std::size_t selected = filterIndex > 0 ? filterIndex - 1 : m_filters.size();
    const std::string filter = FileChooserMemory::FilterToStore(m_filters, selected, file);
    // An empty result leaves the filter stored earlier as it was.
    if (!filter.empty()) {
        RegistrySettings::SaveText(kFilter, filter);
    }
}

} // namespace fenro
