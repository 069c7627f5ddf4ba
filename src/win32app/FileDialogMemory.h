#pragma once

#include "win32app/WindowsApi.h"

#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// Where the common file dialog starts (FileChooserMemory): the folder of the file last chosen and the
// filter last used, kept in the registry (RegistrySettings "LastFolder", "LastFilter").
class FileDialogMemory {
public:
    // filterList: the dialog's pairs of NUL-ended strings (FileDialogFilter::ToFilterList).
    explicit FileDialogMemory(std::string_view filterList);

    std::wstring StartFolder() const;
    // The dialog's nFilterIndex (1 the first).
    DWORD FilterIndex() const;
    // A file was chosen under the dialog's nFilterIndex.
    void Chosen(const std::string& file, DWORD filterIndex) const;

private:
    std::vector<std::string> m_filters; // the descriptions, "Binary Files (*.bin)"
};

} // namespace fenro
