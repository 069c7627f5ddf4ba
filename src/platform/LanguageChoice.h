#pragma once

#include <string>
#include <string_view>

namespace fenro {

// The language of the window and fenro-cli, read without Qt: "ru" for Russian, empty (the English texts as
// they stand) otherwise. Linux: the locale of messages, from LC_ALL, LC_MESSAGES and LANG in that order
// (the first one set decides). Windows: FENRO_LANGUAGE when it is set ("ru", "en"), else the user's
// language of the user interface.
class LanguageChoice {
public:
    static std::string FromEnvironment();

    // "ru" for a Russian locale name ("ru", "ru_RU", "ru_RU.UTF-8"), empty for any other.
    static std::string FromLocaleName(std::string_view locale) {
        return locale == "ru" || locale.starts_with("ru_") || locale.starts_with("ru.") ? "ru" : "";
    }
};

} // namespace fenro
