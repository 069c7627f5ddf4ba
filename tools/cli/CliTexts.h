#pragma once

#include "CliTextsModule.h"

#include <string>
#include <vector>

namespace fenro::cli {

// fenro-cli's messages in the user's language. The translations live in fenro-cli-texts.so, which needs
// Qt; it is loaded only for a language other than English, from beside the program (the build tree) or
// from the program's library folder (installed), never from a path the environment names.
class CliTexts {
public:
    CliTexts() = default;
    ~CliTexts();
    CliTexts(const CliTexts&) = delete;
    CliTexts& operator=(const CliTexts&) = delete;

    // False (English) for an empty language, or when the module or its translation cannot be found.
    bool Load(const std::string& language);
    bool Load(const std::string& language, const std::vector<std::string>& folders);
    // text in the loaded language; as it stands when nothing is loaded or it has no translation.
    std::string Translate(const std::string& text) const;

    // Where the module is looked for: the program's own folder, then its installed library folder.
    static std::vector<std::string> ModuleFolders();

private:
    void Unload();

    void* m_library = nullptr;
    void* m_texts = nullptr;
    FenroCliTextsTranslate m_translate = nullptr;
    FenroCliTextsClose m_close = nullptr;
};

} // namespace fenro::cli
