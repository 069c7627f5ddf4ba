#pragma once

#include <string>
#include <vector>

namespace fenro {

// Where every file chooser starts: in the folder of the file last chosen in any of them (the current
// folder on a first run, or when that folder is gone), on the filter last used in any of them when it
// lists that filter or one of the same patterns ("BIN Files (*.bin)" stands for "Binary Files (*.bin)"),
// else on its first. The window keeps the folder and the filter in its settings. Filters are written as
// "Intel HEX (*.hex *.ihx *.ihex)"; paths are UTF-8.
class FileChooserMemory {
public:
    // The folder to start in: stored when it is an absolute path to a folder that exists, else current.
    static std::string StartFolder(const std::string& stored, const std::string& current);
    // The folder to store once chosenFile was chosen.
    static std::string FolderOf(const std::string& chosenFile);

    // The index of the filter to select among a chooser's filters (0 when there are none).
    static std::size_t PickFilter(const std::vector<std::string>& filters, const std::string& stored);
    // The filter to store once chosenFile was chosen under filters[selected]: that one when it lists the
    // file, else the chooser's first filter that does, one with patterns of its own before "*" ("fw.hex"
    // typed under "Binary Files (*.bin)" gives "Intel HEX (*.hex *.ihx *.ihex)"); empty when none does.
    static std::string FilterToStore(const std::vector<std::string>& filters, std::size_t selected,
                                     const std::string& chosenFile);

    // "Intel HEX (*.hex *.ihx *.ihex)" -> {"*.hex", "*.ihx", "*.ihex"}.
    static std::vector<std::string> Patterns(const std::string& filter);
    // A file name matches a pattern of "*" and "?" wildcards, ignoring the case of ASCII letters.
    static bool Matches(const std::string& pattern, const std::string& fileName);
};

} // namespace fenro
