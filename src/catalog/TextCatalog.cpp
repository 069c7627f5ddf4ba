/*
 * Keeps one language's translations in a map keyed by context, source and comment, and translates
 * through it. ForLanguage builds a catalog for every generated language on its first call and
 * hands out pointers into that list; TranslateCore passes core texts to CoreTextFormats with a
 * lookup into this catalog's CoreTexts entries.
 */
#include "catalog/TextCatalog.h"

#include "catalog/CoreTextFormats.h"

namespace fenro {

TextCatalog::TextCatalog(std::string_view language, std::span<const Entry> entries)
    : m_language(language), m_entries(entries) {
    for (const Entry& entry : entries) {
        // A repeated key keeps its first entry.
        m_index.emplace(std::tuple<std::string_view, std::string_view, std::string_view>(
                            entry.context, entry.source, entry.comment),
                        entry.translation);
    }
}

const TextCatalog* TextCatalog::ForLanguage(std::string_view language) {
    static const std::vector<TextCatalog> catalogs = [] {
        std::vector<TextCatalog> made;
        for (const Language& known : Languages()) {
            made.push_back(TextCatalog(known.name, known.entries));
        }
        return made;
    }();
    for (const TextCatalog& catalog : catalogs) {
        // An empty language never matches, so it yields null.
        if (!language.empty() && catalog.m_language == language) {
            return &catalog;
        }
    }
    return nullptr;
}

const char* TextCatalog::Find(std::string_view context, std::string_view source,
                              std::string_view comment) const {
    // A default comment {} equals an entry's "" comment, so two-argument calls find entries
    // without one.
    const auto found = m_index.find({context, source, comment});
    return found != m_index.end() ? found->second : nullptr;
}

std::string TextCatalog::Translate(std::string_view context, std::string_view source,
                                   std::string_view comment) const {
    const char* translation = Find(context, source, comment);
    return translation != nullptr ? std::string(translation) : std::string(source);
}

std::string TextCatalog::TranslateCore(std::string_view text) const {
    return CoreTextFormats::Translate(
        text, [this](const char* source) { return Translate(CoreTextFormats::kContext, source); });
}

} // namespace fenro
