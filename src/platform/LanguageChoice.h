#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

namespace fenro {

// The language of the window and fenro-cli, read without Qt: "ru" when the locale of messages is ru_*,
// empty (the English texts as they stand) otherwise. LC_ALL, LC_MESSAGES and LANG in that order: the
// first one set decides.
class LanguageChoice {
public:
    static std::string FromEnvironment() {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            if (value == nullptr || *value == '\0') {
                continue;
            }
            const std::string_view locale(value);
            return locale == "ru" || locale.starts_with("ru_") || locale.starts_with("ru.") ? "ru" : "";
        }
        return {};
    }
};

} // namespace fenro
