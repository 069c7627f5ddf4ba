/*
 * Loads a translation module at run time and passes each message through it. Load tries each
 * folder in turn and keeps the first library that exports all three entry points and opens the
 * requested language; Translate then asks that handle for each text. Unload runs before every Load
 * and in the destructor, and it closes the handle before the library.
 */
#include "CliTexts.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fenro::cli {

CliTexts::~CliTexts() {
    Unload();
}

std::vector<std::string> CliTexts::ModuleFolders() {
    std::error_code error;
    // The program's real path comes from the /proc/self/exe link. On failure no folders are
    // returned, so Load finds nothing and the texts stay in English.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) {
        return {};
    }
    const std::filesystem::path folder = program.parent_path();
    return {folder.string(), (folder / FENRO_CLI_TEXTS_DIR).lexically_normal().string()};
}

bool CliTexts::Load(const std::string& language) {
    return Load(language, ModuleFolders());
}

bool CliTexts::Load(const std::string& language, const std::vector<std::string>& folders) {
    Unload();
    if (language.empty()) {
        return false;
    }
    for (const std::string& folder : folders) {
        const std::string path = (std::filesystem::path(folder) / kTextsModule).string();
        // Kept in memory to the end even after dlclose: Qt's own clean-up runs at exit.
        void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (library == nullptr) {
            continue;
        }
        const auto open = reinterpret_cast<FenroCliTextsOpen>(::dlsym(library, kTextsOpen));
        const auto translate = reinterpret_cast<FenroCliTextsTranslate>(::dlsym(library, kTextsTranslate));
        const auto close = reinterpret_cast<FenroCliTextsClose>(::dlsym(library, kTextsClose));
        // A library missing any entry point, or whose open gives no handle for the language, is
        // closed and the next folder tried.
        void* texts =
            open != nullptr && translate != nullptr && close != nullptr ? open(language.c_str()) : nullptr;
        if (texts == nullptr) {
            ::dlclose(library);
            continue;
        }
        m_library = library;
        m_texts = texts;
        m_translate = translate;
        m_close = close;
        return true;
    }
    return false;
}

std::string CliTexts::Translate(const std::string& text) const {
    if (m_texts == nullptr) {
        return text;
    }
    // The module's string is released with std::free once copied. A null result means no
    // translation, so the text comes back as given.
    const std::unique_ptr<char, decltype(&std::free)> translated(m_translate(m_texts, text.c_str()),
                                                                 &std::free);
    return translated != nullptr ? std::string(translated.get()) : text;
}

void CliTexts::Unload() {
    if (m_texts != nullptr) {
        m_close(m_texts);
        m_texts = nullptr;
    }
    if (m_library != nullptr) {
        ::dlclose(m_library);
        m_library = nullptr;
    }
    m_translate = nullptr;
    m_close = nullptr;
}

} // namespace fenro::cli
