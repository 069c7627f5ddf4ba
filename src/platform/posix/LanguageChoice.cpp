/*
 * Picks the interface language from the POSIX locale variables.
 */
#include "platform/LanguageChoice.h"

#include <cstdlib>

namespace fenro {

std::string LanguageChoice::FromEnvironment() {
    // LC_ALL overrides LC_MESSAGES, which overrides LANG; an empty variable counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return FromLocaleName(value);
        }
    }
    return {};
}

} // namespace fenro
