#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace fenro {

// Fenro's translations without a toolkit, as the Windows build shows them: the finished entries of
// res/translations/fenro_<language>.ts, made into a table when the program is built
// (GenerateTextCatalog.cmake). The same entries and the same rules as Qt's translator on Linux.
class TextCatalog {
public:
    struct Entry {
        const char* context;
        const char* source;
        const char* comment; // tells apart entries of one source in one context; "" for none
        const char* translation;
    };

    // The catalog of language ("ru"); null for English and for a language without translations.
    static const TextCatalog* ForLanguage(std::string_view language);

    // The translation of source in context, or null when it has none.
    const char* Find(std::string_view context, std::string_view source, std::string_view comment = {}) const;
    // The translation of source in context, or source itself when it has none.
    std::string Translate(std::string_view context, std::string_view source,
                          std::string_view comment = {}) const;
    // A text of the core, listed as it stands or built from a listed format (CoreTextFormats).
    std::string TranslateCore(std::string_view text) const;
    std::span<const Entry> Entries() const { return m_entries; }

private:
    struct Language {
        const char* name;
        std::span<const Entry> entries;
    };
    // Every language with a translation file; generated.
    static std::span<const Language> Languages();

    TextCatalog(std::string_view language, std::span<const Entry> entries);

    std::string_view m_language;
    std::span<const Entry> m_entries;
    std::map<std::tuple<std::string_view, std::string_view, std::string_view>, const char*> m_index;
};

} // namespace fenro
